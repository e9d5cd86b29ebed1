#include "host/common/LinkGuard.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace host {

std::string printableText(std::string_view text)
{
    std::string out;
    auto escape = [&](unsigned char u) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", u);
        out += buf;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7f || u == '\\') {
            escape(u);
            ++i;
        } else if (u < 0x80) {
            out += text[i++];
        } else if (const std::size_t n = utf8SequenceLength(text.substr(i)); n > 0) {
            out += text.substr(i, n); // a whole, valid character
            i += n;
        } else {
            escape(u); // a byte that is no part of valid UTF-8
            ++i;
        }
    }
    return out;
}

LinkGuard::LinkGuard(bool openLinks, std::uint64_t seed, Ask ask, LinkOpener& opener)
    : m_openLinks(openLinks), m_gate(seed), m_ask(std::move(ask)), m_opener(opener)
{
}

void LinkGuard::receive(const std::string& text)
{
    engine::logFormat("velmora: url %s", printableText(text).c_str());
    if (m_openLinks && isOpenableUrl(text))
        m_pending.push_back(text);
}

std::vector<LinkGuard::Settled> LinkGuard::settle()
{
    std::vector<Settled> settled;
    // Taken out first: a link the app asks for while a dialog is shown waits for the next round.
    std::vector<std::string> links = std::exchange(m_pending, {});
    for (std::string& url : links) {
        const std::string shown = printableText(url);
        const GateQuestion question = m_gate.nextQuestion();
        engine::logFormat("velmora: grown-ups' gate for %s: %s (%d, %d or %d)", shown.c_str(), question.text.c_str(),
                          question.answers[0], question.answers[1], question.answers[2]);
        const std::optional<int> chosen = m_ask ? m_ask(question, url) : std::nullopt;
        const GateOutcome outcome = GrownUpGate::judge(question, chosen);
        Result result = Result::Closed;
        switch (outcome) {
        case GateOutcome::Passed:
            if (m_opener.open(url) == LinkOpener::Result::Opened) {
                result = Result::Opened;
                engine::logFormat("velmora: grown-ups' gate passed; opening %s", shown.c_str());
            } else {
                result = Result::OpenFailed;
                engine::logFormat("velmora: grown-ups' gate passed; %s could not be opened", shown.c_str());
            }
            break;
        case GateOutcome::Wrong:
            result = Result::Wrong;
            engine::logFormat("velmora: grown-ups' gate: wrong answer %d; %s not opened",
                              question.answers[static_cast<std::size_t>(*chosen)], shown.c_str());
            break;
        case GateOutcome::Closed:
            engine::logFormat("velmora: grown-ups' gate closed; %s not opened", shown.c_str());
            break;
        }
        settled.push_back({std::move(url), result});
    }
    return settled;
}

} // namespace host
