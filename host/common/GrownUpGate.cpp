/*
 * Runs an addition question as a small state machine driven by open and press, with the caller
 * supplying the time. Opening either asks or, before the lock ends, shows the locked state;
 * presses edit the typed digits until OK judges them or Cancel closes. The count of wrong answers
 * and the end of the lock outlive a closed gate, so closing and reopening does not wipe them.
 */
#include "host/common/GrownUpGate.h"

namespace host {

namespace {

// Terms a reading six-year-old does not add in their head from words: a teen and a single digit,
// so the answer always has two digits (14 to 28).
constexpr int kFirstMin = 11, kFirstMax = 19;
// Both ranges together must keep every sum at kAnswerDigits digits, since press takes no more than
// that.
constexpr int kSecondMin = 3, kSecondMax = 9;

} // namespace

// The cast relies on the digits standing first in GateKey, so that a key's value is its digit; a
// number outside 0 to 9 becomes Digit0.
GateKey digitKey(int d) { return static_cast<GateKey>(d < 0 || d > 9 ? 0 : d); }

std::optional<GateKey> gateKeyForChar(char c)
{
    if (c >= '0' && c <= '9')
        return digitKey(c - '0');
    switch (c) {
    case '\b':
    case 0x7f:
        return GateKey::Delete;
    case '\r':
    case '\n':
        return GateKey::Ok;
    case 0x1b:
        return GateKey::Cancel;
    default:
        return std::nullopt;
    }
}

const char* gateOutcomeName(GateOutcome outcome)
{
    switch (outcome) {
    case GateOutcome::Passed:
        return "passed";
    case GateOutcome::Wrong:
        return "wrong";
    case GateOutcome::Locked:
        return "locked";
    case GateOutcome::Closed:
        break;
    }
    return "closed";
}

std::string numberInWords(int n)
{
    static const char* const small[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99)
        return std::to_string(n);
    if (n < 20)
        return small[n];
    // For 42, tens[4] and small[2] give "forty-two"; for 40 the remainder is zero and no hyphen
    // follows.
    std::string words = tens[n / 10];
    if (n % 10 != 0)
        words += std::string("-") + small[n % 10];
    return words;
}

GrownUpGate::GrownUpGate(std::uint64_t seed) : m_rng(seed) {}

// A plain remainder, because std::uniform_int_distribution may give other numbers with another
// standard library; n must be above zero.
int GrownUpGate::below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }

GateQuestion GrownUpGate::nextQuestion()
{
    GateQuestion q;
    q.first = kFirstMin + below(kFirstMax - kFirstMin + 1);
    q.second = kSecondMin + below(kSecondMax - kSecondMin + 1);
    q.text = "What is " + numberInWords(q.first) + " plus " + numberInWords(q.second) + "?";
    return q;
}

void GrownUpGate::ask()
{
    m_state = State::Asking;
    m_question = nextQuestion();
    m_typed.clear();
}

double GrownUpGate::lockedFor(double now) const { return now < m_lockedUntil ? m_lockedUntil - now : 0.0; }

std::optional<GateOutcome> GrownUpGate::open(double now, GatePurpose purpose)
{
    m_purpose = purpose;
    if (lockedFor(now) > 0) {
        m_state = State::Locked;
        return GateOutcome::Locked;
    }
    // The count stays at its limit during the lock and starts afresh here; a lower count carries
    // over into this opening.
    if (m_wrongInARow >= kWrongBeforeLock)
        m_wrongInARow = 0; // the minute is over
    m_afterWrong = false;
    ask();
    return std::nullopt;
}

std::optional<GateOutcome> GrownUpGate::press(GateKey key, double now)
{
    if (m_state == State::Closed)
        return std::nullopt;
    // Comes before the locked check, since Cancel is the one key that dismisses the locked notice.
    if (key == GateKey::Cancel) {
        m_state = State::Closed;
        m_typed.clear();
        return GateOutcome::Closed;
    }
    if (m_state == State::Locked)
        return std::nullopt;
    switch (key) {
    case GateKey::Delete:
        if (!m_typed.empty())
            m_typed.pop_back();
        return std::nullopt;
    case GateKey::Ok:
        break;
    default:
        if (m_typed.size() < static_cast<std::size_t>(kAnswerDigits))
            m_typed += static_cast<char>('0' + static_cast<int>(key));
        return std::nullopt;
    }
    if (m_typed.empty())
        return std::nullopt;
    // Compared as text: for fourteen plus seven only "21" passes, and a lone "2" counts as a wrong
    // answer.
    if (m_typed == std::to_string(m_question.answer())) {
        m_state = State::Closed;
        m_typed.clear();
        m_wrongInARow = 0;
        return GateOutcome::Passed;
    }
    // The third wrong answer locks without asking again: given at 100 s, it keeps the gate shut
    // until 160 s.
    if (++m_wrongInARow >= kWrongBeforeLock) {
        m_lockedUntil = now + kLockSeconds;
        m_state = State::Locked;
        m_typed.clear();
        return GateOutcome::Locked;
    }
    m_afterWrong = true;
    ask();
    return GateOutcome::Wrong;
}

} // namespace host
