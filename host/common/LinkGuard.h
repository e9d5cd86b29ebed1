#pragma once
// What a host does with every text the app hands to the open-URL operation. Each one is logged.
// Only when links are allowed (--open-links) is an http or https link kept, and it opens only after
// a grown-up has passed the gate (GrownUpGate): a wrong answer, a closed or locked gate opens
// nothing. Links are gathered while the app handles a touch and settled afterwards, so that the
// gate never opens in the middle of the touch that asked for it; the host then hands the gate's
// presses here until it closes. Every outcome is logged. A finished picture the app hands over for
// keeping goes before the same gate (saying so), and is kept by the host's PictureSaver once passed;
// so does the app's asking for the grown-ups' corner, which opens once passed.
#include "host/common/GrownUpGate.h"
#include "host/common/LinkOpener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The text with every control character shown as \xNN, so that a logged text cannot play tricks
/// on the terminal.
std::string printableText(std::string_view text);

class LinkGuard {
public:
    enum class Result { Opened, Wrong, Closed, Locked, OpenFailed, Saved, SaveFailed };
    struct Settled {
        std::string url;  ///< the link, or the picture's name
        Result result = Result::Closed;
    };

    /// openLinks: whether links may open at all; seed: the gate's questions; opener: starts the browser.
    /// saver: keeps pictures that passed (none: pictures are refused, with a log line).
    LinkGuard(bool openLinks, std::uint64_t seed, LinkOpener& opener, PictureSaver* saver = nullptr);

    /// Logs the text; keeps it for settle() when links are allowed and it is a web link not waiting
    /// already (one press asks once).
    void receive(const std::string& text);
    /// Logs the request; keeps the picture for settle() when there is a saver and no picture waits
    /// or is before the gate already.
    void receivePicture(const engine::Image& picture, const std::string& name);
    /// Logs the request; keeps it for settle() when the corner is not waiting or before the gate
    /// already. `open` runs once a grown-up has passed the gate, and never otherwise.
    void receiveCorner(std::function<void()> open);
    /// True when links, a picture or the corner wait for the gate.
    bool pending() const { return !m_pending.empty() || m_pendingPicture != nullptr || m_pendingCorner != nullptr; }
    /// When no gate is shown, puts the first waiting link before it at `now` (seconds). A locked gate
    /// settles the link at once (Locked) and shows the notice until it is dismissed.
    std::optional<Settled> settle(double now);
    /// One key of the gate's pad; the link's end when the press settled it (a wrong answer does
    /// not: a new question follows, unless it was the last before the lock).
    std::optional<Settled> press(GateKey key, double now);

    const GrownUpGate& gate() const { return m_gate; }
    /// What the log and guarded() call the grown-ups' corner.
    static constexpr const char* kCornerName = "the grown-ups' corner";
    /// The link (or picture's name, or kCornerName) before the gate now ("" when none).
    const std::string& guarded() const { return m_guarded; }

private:
    Settled finish(Result result);

    bool m_openLinks;
    GrownUpGate m_gate;
    LinkOpener& m_opener;
    std::vector<std::string> m_pending;
    std::string m_guarded;
    PictureSaver* m_saver;
    struct Picture {
        engine::Image image;
        std::string name;
    };
    std::unique_ptr<Picture> m_pendingPicture;
    std::unique_ptr<Picture> m_guardedPicture;
    std::function<void()> m_pendingCorner;
    std::function<void()> m_guardedCorner;
};

} // namespace host
