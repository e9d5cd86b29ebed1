#include "host/common/GrownUpGate.h"

#include <algorithm>

namespace host {

namespace {

// Terms a reading six-year-old does not add in their head from words: a teen and a single digit.
constexpr int kFirstMin = 11, kFirstMax = 19;
constexpr int kSecondMin = 3, kSecondMax = 9;
// Near misses: a slip by one or two, or by ten, as a hurried grown-up might make.
constexpr std::array<int, 6> kMisses{-10, -2, -1, 1, 2, 10};

} // namespace

const char* gateOutcomeName(GateOutcome outcome)
{
    switch (outcome) {
    case GateOutcome::Passed:
        return "passed";
    case GateOutcome::Wrong:
        return "wrong";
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
    std::string words = tens[n / 10];
    if (n % 10 != 0)
        words += std::string("-") + small[n % 10];
    return words;
}

GrownUpGate::GrownUpGate(std::uint64_t seed) : m_rng(seed) {}

int GrownUpGate::below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }

GateQuestion GrownUpGate::nextQuestion()
{
    const int a = kFirstMin + below(kFirstMax - kFirstMin + 1);
    const int b = kSecondMin + below(kSecondMax - kSecondMin + 1);
    const int sum = a + b;

    // Two different misses, picked from the list without putting one back.
    std::array<int, kMisses.size()> misses = kMisses;
    const int first = below(static_cast<int>(misses.size()));
    std::swap(misses[static_cast<std::size_t>(first)], misses.back());
    const int second = below(static_cast<int>(misses.size()) - 1);

    GateQuestion q;
    q.text = "What is " + numberInWords(a) + " plus " + numberInWords(b) + "?";
    q.correct = below(3);
    int next = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == q.correct)
            q.answers[static_cast<std::size_t>(i)] = sum;
        else
            q.answers[static_cast<std::size_t>(i)] = sum + (next++ == 0 ? misses.back() : misses[static_cast<std::size_t>(second)]);
    }
    return q;
}

GateOutcome GrownUpGate::judge(const GateQuestion& question, std::optional<int> chosen)
{
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(question.answers.size()))
        return GateOutcome::Closed;
    return *chosen == question.correct ? GateOutcome::Passed : GateOutcome::Wrong;
}

} // namespace host
