#pragma once
// What a host does with every text the app hands to the open-URL operation. Each one is logged.
// Only when links are allowed (--open-links) is an http or https link kept, and it opens only after
// a grown-up has passed the gate (GrownUpGate): a wrong answer, a closed or locked gate opens
// nothing. Links are gathered while the app handles a touch and settled afterwards, so that the
// gate never opens in the middle of the touch that asked for it; the host then hands the gate's
// presses here until it closes. Every outcome is logged.
#include "host/common/GrownUpGate.h"
#include "host/common/LinkOpener.h"

#include <cstdint>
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
    enum class Result { Opened, Wrong, Closed, Locked, OpenFailed };
    struct Settled {
        std::string url;
        Result result = Result::Closed;
    };

    /// openLinks: whether links may open at all; seed: the gate's questions; opener: starts the browser.
    LinkGuard(bool openLinks, std::uint64_t seed, LinkOpener& opener);

    /// Logs the text; keeps it for settle() when links are allowed and it is a web link not waiting
    /// already (one press asks once).
    void receive(const std::string& text);
    /// True when links wait for the gate.
    bool pending() const { return !m_pending.empty(); }
    /// When no gate is shown, puts the first waiting link before it at `now` (seconds). A locked gate
    /// settles the link at once (Locked) and shows the notice until it is dismissed.
    std::optional<Settled> settle(double now);
    /// One key of the gate's pad; the link's end when the press settled it (a wrong answer does
    /// not: a new question follows, unless it was the last before the lock).
    std::optional<Settled> press(GateKey key, double now);

    const GrownUpGate& gate() const { return m_gate; }
    /// The link before the gate now ("" when none).
    const std::string& guarded() const { return m_guarded; }

private:
    Settled finish(Result result);

    bool m_openLinks;
    GrownUpGate m_gate;
    LinkOpener& m_opener;
    std::vector<std::string> m_pending;
    std::string m_guarded;
};

} // namespace host
