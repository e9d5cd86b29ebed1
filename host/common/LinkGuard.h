#pragma once
// What the desktop host does with every text the app hands to the open-URL operation. Each one is
// logged. Only when links are allowed (--open-links) is an http or https link kept, and it opens
// only after a grown-up has passed the gate: a wrong answer or a closed dialog opens nothing.
// Links are gathered while the app handles a touch and settled afterwards, so that the dialog
// never opens in the middle of the touch that asked for it.
#include "host/common/GrownUpGate.h"
#include "host/common/LinkOpener.h"

#include <cstdint>
#include <functional>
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
    /// Shows the question (and the link it guards) and returns the index of the answer chosen, or
    /// nullopt when the dialog was closed or could not be shown.
    using Ask = std::function<std::optional<int>(const GateQuestion& question, const std::string& url)>;

    enum class Result { Opened, Wrong, Closed, OpenFailed };
    struct Settled {
        std::string url;
        Result result = Result::Closed;
    };

    /// openLinks: whether links may open at all; seed: the gate's questions; opener: starts the browser.
    LinkGuard(bool openLinks, std::uint64_t seed, Ask ask, LinkOpener& opener);

    /// Logs the text; keeps it for settle() when links are allowed and it is a web link.
    void receive(const std::string& text);
    /// True when links wait for the gate.
    bool pending() const { return !m_pending.empty(); }
    /// Puts each waiting link before the gate, in the order received, and opens those that pass.
    std::vector<Settled> settle();

private:
    bool m_openLinks;
    GrownUpGate m_gate;
    Ask m_ask;
    LinkOpener& m_opener;
    std::vector<std::string> m_pending;
};

} // namespace host
