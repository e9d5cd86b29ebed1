/*
 * Holds the app's requests to open a link, save a picture or open the corner until a grown-up has
 * answered the gate. The receive methods log and queue, settle moves one waiting request before
 * the gate, and press forwards keys and carries the request out on a pass. The m_guarded members
 * describe the request now before the gate, and finish clears them together. The host must keep
 * calling settle, since each call takes up at most one request.
 */
#include "host/common/LinkGuard.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace host {

// The backslash is escaped as well, so that an escape in the result cannot be mistaken for text
// that was there: an escape byte becomes \x1b, while a typed backslash becomes \x5c.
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
            // Multi-byte characters are copied whole; a length of zero marks a byte that starts no
            // valid sequence, and only that one byte is escaped before the scan goes on.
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

LinkGuard::LinkGuard(bool openLinks, std::uint64_t seed, LinkOpener& opener, PictureSaver* saver)
    : m_openLinks(openLinks), m_gate(seed), m_opener(opener), m_saver(saver)
{
}

void LinkGuard::receivePicture(const engine::Image& picture, const std::string& name)
{
    const std::string shown = printableText(name);
    // Refusing here without a saver is what lets press use m_saver unchecked once a picture is
    // guarded.
    if (!m_saver) {
        engine::logFormat("velmora: picture %s not saved: this host keeps no pictures", shown.c_str());
        return;
    }
    if (m_pendingPicture || m_guardedPicture)
        return; // one press asks once
    engine::logFormat("velmora: picture %s asked to be saved", shown.c_str());
    m_pendingPicture = std::make_unique<Picture>(Picture{picture, name});
}

void LinkGuard::receiveCorner(std::function<void()> open)
{
    // An empty function is turned away here, because press calls the stored one without testing
    // it.
    if (!open || m_pendingCorner || m_guardedCorner)
        return; // one press asks once
    engine::logFormat("velmora: %s asked for", kCornerName);
    m_pendingCorner = std::move(open);
}

void LinkGuard::receive(const std::string& text)
{
    engine::logFormat("velmora: url %s", printableText(text).c_str());
    if (!m_openLinks || !isOpenableUrl(text))
        return;
    // The link before the gate has already left m_pending, so it is compared separately.
    if (text == m_guarded || std::find(m_pending.begin(), m_pending.end(), text) != m_pending.end())
        return;
    m_pending.push_back(text);
}

std::optional<LinkGuard::Settled> LinkGuard::settle(double now)
{
    // A locked notice counts as shown too, so waiting requests stay queued until it is dismissed.
    if (m_gate.shown() || !pending())
        return std::nullopt;
    GatePurpose purpose = GatePurpose::OpenLink;
    // Links go first, in the order they came, then the picture, then the corner.
    if (m_pending.empty() && m_pendingPicture) {
        m_guardedPicture = std::move(m_pendingPicture);
        m_guarded = m_guardedPicture->name;
        purpose = GatePurpose::SavePicture;
    } else if (m_pending.empty()) {
        // Exchanged rather than moved, because a moved-from std::function need not be empty and
        // pending() tests it against nullptr.
        m_guardedCorner = std::exchange(m_pendingCorner, nullptr);
        m_guarded = kCornerName;
        purpose = GatePurpose::OpenCorner;
    } else {
        m_guarded = m_pending.front();
        m_pending.erase(m_pending.begin());
    }
    const std::string shown = printableText(m_guarded);
    // The gate returns an outcome from open only when it is locked; the time left is rounded up,
    // so 12.3 s is logged as 13.
    if (m_gate.open(now, purpose)) {
        engine::logFormat("velmora: grown-ups' gate locked for %.0f more s; %s not %s", std::ceil(m_gate.lockedFor(now)),
                          shown.c_str(), m_guardedPicture ? "saved" : "opened");
        return finish(Result::Locked);
    }
    engine::logFormat(purpose == GatePurpose::SavePicture ? "velmora: grown-ups' gate for saving %s: %s"
                                                          : "velmora: grown-ups' gate for %s: %s", shown.c_str(), m_gate.question().text.c_str());
    return std::nullopt;
}

std::optional<LinkGuard::Settled> LinkGuard::press(GateKey key, double now)
{
    // Copied before the press, which clears the typed digits when it judges them, so that the log
    // can still show a wrong answer.
    const std::string typed = m_gate.typed();
    const std::optional<GateOutcome> outcome = m_gate.press(key, now);
    if (!outcome || m_guarded.empty())
        return std::nullopt; // a key that only types, or the locked notice dismissed
    const std::string shown = printableText(m_guarded);
    switch (*outcome) {
    case GateOutcome::Passed:
        if (m_guardedCorner) {
            engine::logFormat("velmora: grown-ups' gate passed; opening %s", shown.c_str());
            // The function is taken out and the request finished before the call, so that code run
            // by open() finds no corner guarded and may ask for it again.
            const std::function<void()> open = std::exchange(m_guardedCorner, nullptr);
            Settled settled = finish(Result::Opened);
            open();
            return settled;
        }
        if (m_guardedPicture) {
            if (m_saver->save(m_guardedPicture->image, m_guardedPicture->name)) {
                engine::logFormat("velmora: grown-ups' gate passed; %s saved", shown.c_str());
                return finish(Result::Saved);
            }
            engine::logFormat("velmora: grown-ups' gate passed; %s could not be saved", shown.c_str());
            return finish(Result::SaveFailed);
        }
        if (m_opener.open(m_guarded) == LinkOpener::Result::Opened) {
            engine::logFormat("velmora: grown-ups' gate passed; opening %s", shown.c_str());
            return finish(Result::Opened);
        }
        engine::logFormat("velmora: grown-ups' gate passed; %s could not be opened", shown.c_str());
        return finish(Result::OpenFailed);
    // The request stays guarded, and the question logged is already the new one.
    case GateOutcome::Wrong:
        engine::logFormat("velmora: grown-ups' gate: wrong answer %s (%d of %d); new question: %s", typed.c_str(),
                          m_gate.wrongInARow(), GrownUpGate::kWrongBeforeLock, m_gate.question().text.c_str());
        return std::nullopt;
    // The count still reads 3 of 3 here, because the gate resets it only at a later opening.
    case GateOutcome::Locked:
        engine::logFormat("velmora: grown-ups' gate: wrong answer %s (%d of %d); locked for %.0f s; %s not %s",
                          typed.c_str(), m_gate.wrongInARow(), GrownUpGate::kWrongBeforeLock, GrownUpGate::kLockSeconds,
                          shown.c_str(), m_guardedPicture ? "saved" : "opened");
        return finish(Result::Locked);
    case GateOutcome::Closed:
        break;
    }
    engine::logFormat("velmora: grown-ups' gate closed; %s not %s", shown.c_str(), m_guardedPicture ? "saved" : "opened");
    return finish(Result::Closed);
}

// Call it after logging, since the log lines read m_guardedPicture to choose "saved" or "opened".
// It leaves the gate's own state alone, so a locked notice stays up with nothing guarded behind
// it.
LinkGuard::Settled LinkGuard::finish(Result result)
{
    m_guardedPicture.reset();
    m_guardedCorner = nullptr;
    return {std::exchange(m_guarded, {}), result};
}

} // namespace host
