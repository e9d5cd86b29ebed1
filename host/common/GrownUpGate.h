#pragma once
// The grown-ups' gate every host puts before a link out of the app: a sum written in words, which a
// child of four to six cannot read, whose two-digit answer is typed on the gate's own number pad.
// Nothing is offered to choose from, so a child tapping at random passes about one time in 176
// (the closing note has the figures). A wrong answer brings a new question; three wrong answers in a
// row keep the gate shut for a minute, for the rest of the process. Only the logic lives here, free
// of drawing, so that tests drive it; GateView draws it and the host hands it the presses.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace host {

struct GateQuestion {
    int first = 0;   ///< a teen, 11 to 19
    int second = 0;  ///< a single digit, 3 to 9
    /// The question as the gate says it, e.g. "What is fourteen plus seven?"
    std::string text;
    int answer() const { return first + second; }
};

/// The keys of the gate's pad.
enum class GateKey { Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Delete, Ok, Cancel };

/// The key for digit d (0 to 9).
GateKey digitKey(int d);
/// The key a typed character stands for: '0'-'9', backspace (delete), return or newline (OK),
/// escape (cancel); nullopt for any other character, which the gate ignores.
std::optional<GateKey> gateKeyForChar(char c);

enum class GateOutcome { Passed, Wrong, Closed, Locked };

/// What a passed gate allows; the gate says it, so that a grown-up knows what the answer does.
enum class GatePurpose { OpenLink, SavePicture, OpenCorner };

/// "passed", "wrong", "closed" or "locked", as the log writes them.
const char* gateOutcomeName(GateOutcome outcome);

/// The number in words, for 0 to 99 ("fourteen", "thirty-one").
std::string numberInWords(int n);

class GrownUpGate {
public:
    static constexpr int kAnswerDigits = 2;
    static constexpr int kWrongBeforeLock = 3;
    static constexpr double kLockSeconds = 60;

    enum class State { Closed, Asking, Locked };

    /// The same seed gives the same questions in the same order.
    explicit GrownUpGate(std::uint64_t seed);

    /// Shows the gate at `now` (seconds on any steady clock): a new question, or, while it is locked,
    /// the notice that says so (then Locked, else nullopt).
    std::optional<GateOutcome> open(double now, GatePurpose purpose = GatePurpose::OpenLink);
    /// One press on the pad. Digits type (at most kAnswerDigits; more are ignored), Delete takes the
    /// last one back, OK judges what is typed (nothing typed: nothing happens), Cancel closes. While
    /// locked only Cancel acts. The outcome when the press settled the question.
    std::optional<GateOutcome> press(GateKey key, double now);

    State state() const { return m_state; }
    GatePurpose purpose() const { return m_purpose; }
    bool shown() const { return m_state != State::Closed; }
    const GateQuestion& question() const { return m_question; }
    const std::string& typed() const { return m_typed; }
    /// The question shown follows a wrong answer (the gate says so).
    bool afterWrong() const { return m_afterWrong; }
    int wrongInARow() const { return m_wrongInARow; }
    /// Seconds the gate stays shut from `now` (0 when it is not locked).
    double lockedFor(double now) const;

    /// A fresh question from the gate's own stream.
    GateQuestion nextQuestion();

private:
    /// Uniform in [0, n), from the gate's own stream (the same numbers with every standard library).
    int below(int n);
    void ask();

    std::mt19937_64 m_rng;
    State m_state = State::Closed;
    GatePurpose m_purpose = GatePurpose::OpenLink;
    GateQuestion m_question;
    std::string m_typed;
    bool m_afterWrong = false;
    int m_wrongInARow = 0;
    double m_lockedUntil = -1;
};

} // namespace host
