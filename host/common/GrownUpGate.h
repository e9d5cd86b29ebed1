#pragma once
// The grown-ups' gate the desktop host puts before every link out of the app: a sum written in
// words, which a child of four to six cannot read, with three numbers to choose from. Only the
// logic lives here, free of any window, so that tests drive it; the desktop host shows the
// question in a dialog of its own and reports which answer was chosen.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace host {

struct GateQuestion {
    /// The question as the dialog shows it, e.g. "What is fourteen plus seven?"
    std::string text;
    /// The three answers in the order the dialog shows them: the sum and two near misses, all
    /// different.
    std::array<int, 3> answers{};
    /// Index of the sum in answers.
    int correct = 0;
};

enum class GateOutcome { Passed, Wrong, Closed };

/// "passed", "wrong" or "closed", as the log writes them.
const char* gateOutcomeName(GateOutcome outcome);

/// The number in words, for 0 to 99 ("fourteen", "thirty-one").
std::string numberInWords(int n);

class GrownUpGate {
public:
    /// The same seed gives the same questions in the same order.
    explicit GrownUpGate(std::uint64_t seed);

    /// A new question; each call draws afresh, so a wrong guess does not learn the next one.
    GateQuestion nextQuestion();
    /// Passed for the index of the sum, Wrong for any other answer, Closed when the dialog was
    /// closed without one (nullopt, or an index that names no answer).
    static GateOutcome judge(const GateQuestion& question, std::optional<int> chosen);

private:
    /// Uniform in [0, n), from the gate's own stream (the same numbers with every standard library).
    int below(int n);

    std::mt19937_64 m_rng;
};

} // namespace host
