/*
 * Checks the sum question that stands before web links and the grown-ups' corner, first the gate
 * alone and then the guard that uses it. LinkGuard notes requests in receive() or receiveCorner(),
 * shows the gate for the next one in settle(), and passes keys on through press() until a result
 * comes out. Times are handed in as plain seconds, so locks are tested without waiting. The seed
 * fixes the questions, and the tests read the right answer from the gate. Nothing is really
 * opened: NotingOpener records the links.
 */
#include "support/TempFolder.h"
#include "engine/LogCapture.h"
#include "host/common/GrownUpGate.h"
#include "host/common/LinkGuard.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using host::GateKey;
using host::GateOutcome;
using host::GateQuestion;
using host::GrownUpGate;
using host::LinkGuard;

namespace {

// The query part holds '?', '=' and '&', so the comparisons below notice a link that was cut or
// re-encoded on its way.
constexpr const char* kStoreLink = "https://example.org/store/apps/developer?id=Maker&hl=en";

/// The sum a question asks for, read back from its words.
int sumOf(const GateQuestion& q)
{
    // Turns numberInWords() round for 0 to 99. The sum is thus worked out from the words shown and
    // not taken from answer(), so the two can be held against each other.
    std::map<std::string, int> value;
    for (int n = 0; n < 100; ++n)
        value[host::numberInWords(n)] = n;
    const std::string prefix = "What is ", plus = " plus ";
    const auto p = q.text.find(plus);
    // -1 stands for a text that is not in the expected form; no sum of two such terms can equal
    // it.
    if (q.text.rfind(prefix, 0) != 0 || p == std::string::npos || q.text.back() != '?')
        return -1;
    const std::string a = q.text.substr(prefix.size(), p - prefix.size());
    // The second term runs from behind " plus " to just before the question mark. In "What is two
    // plus ten?" p is 11 and the length 21, so 21 - 1 - 11 - 6 = 3 characters are taken.
    const std::string b = q.text.substr(p + plus.size(), q.text.size() - 1 - p - plus.size());
    if (!value.count(a) || !value.count(b))
        return -1;
    return value[a] + value[b];
}

/// Types text on the gate as a keyboard would: each character through gateKeyForChar (others are
/// dropped, as the host drops them); the outcome of the last press that had one.
std::optional<GateOutcome> type(GrownUpGate& gate, const std::string& text, double now = 0)
{
    // Digits usually bring no outcome and must not wipe an earlier one.
    std::optional<GateOutcome> last;
    for (const char c : text)
        if (const std::optional<GateKey> k = host::gateKeyForChar(c))
            if (const auto o = gate.press(*k, now))
                last = o;
    return last;
}

// Reads the question shown at the moment of the call. It has to be called after the gate has
// opened, and again after a wrong answer, since that draws a new question.
std::string answerOf(const GrownUpGate& gate) { return std::to_string(gate.question().answer()); }

/// An opener that only notes what it was asked to open.
struct NotingOpener : host::LinkOpener {
    std::vector<std::string> opened;
    // A test sets this to make the opener report a failure; the link is noted in either case.
    Result result = Result::Opened;
    Result open(const std::string& url) override
    {
        opened.push_back(url);
        return result;
    }
};

} // namespace

TEST(GrownUpGate, AsksASumInWordsWhoseAnswerHasTwoDigits)
{
    std::set<std::string> texts;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        GrownUpGate gate(seed);
        const GateQuestion q = gate.nextQuestion();
        SCOPED_TRACE(q.text);
        ASSERT_EQ(sumOf(q), q.answer()) << "the question names its terms in words";
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos);
        EXPECT_GE(q.answer(), 10);
        EXPECT_LE(q.answer(), 99);
        texts.insert(q.text);
    }
    // 200 seeds must give more than 30 different questions, so that the seed really matters and an
    // answer learnt once is of little use.
    EXPECT_GT(texts.size(), 30u);
    // The gate tests below lean on this: a second gate with the same seed can foretell the first
    // one's questions.
    GrownUpGate a(42), b(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.nextQuestion().text, b.nextQuestion().text) << "the same seed replays";
}

// What a typed entry does: R stands for the right answer's digits, r1 / r2 for its first / second
// digit, W for a wrong two-digit answer; \r is OK, \b delete, \x1b cancel.
TEST(GrownUpGate, TypedAnswersTable)
{
    struct Case {
        const char* what;
        std::vector<std::string> keys; ///< pieces: "R", "r1", "r2", "W", or characters typed as they stand
        std::optional<GateOutcome> outcome;
        GrownUpGate::State after;
        const char* typedAfter; ///< "R" for the right answer, else as it stands
    };
    using S = GrownUpGate::State;
    // With 45 as the right answer, the delete case goes 4, 49, 4, 45 and passes, and the leading
    // zero gives 04, which is wrong. What was typed is emptied by a judged answer and by Cancel,
    // while an OK on nothing is not judged at all.
    const Case cases[] = {
        {"right", {"R", "\r"}, GateOutcome::Passed, S::Closed, ""},
        {"wrong", {"W", "\r"}, GateOutcome::Wrong, S::Asking, ""},
        {"one digit only", {"r1", "\r"}, GateOutcome::Wrong, S::Asking, ""},
        {"empty OK does nothing", {"\r"}, std::nullopt, S::Asking, ""},
        {"nothing yet", {}, std::nullopt, S::Asking, ""},
        {"too long: a third digit is ignored", {"R", "7", "\r"}, GateOutcome::Passed, S::Closed, ""},
        {"too long without OK", {"R", "75"}, std::nullopt, S::Asking, "R"},
        {"delete takes the last digit back", {"r1", "9", "\b", "r2", "\r"}, GateOutcome::Passed, S::Closed, ""},
        {"delete on nothing", {"\b\b", "R", "\r"}, GateOutcome::Passed, S::Closed, ""},
        {"non-digit keys are ignored", {"a", "r1", "- +.x", "r2", "?", "\r"}, GateOutcome::Passed, S::Closed, ""},
        {"cancel", {"R", "\x1b"}, GateOutcome::Closed, S::Closed, ""},
        {"a leading zero is not the answer", {"0", "r1", "\r"}, GateOutcome::Wrong, S::Asking, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrownUpGate gate(5);
        // Opening yields no outcome when the question can be asked. The question is drawn here, so
        // the answer must not be read earlier.
        ASSERT_EQ(gate.open(0), std::nullopt);
        const std::string right = answerOf(gate);
        // The wrong answer keeps two digits: 45 gives 46, while 99 gives 98 because 100 would have
        // three.
        const std::string wrong = std::to_string(gate.question().answer() == 99 ? 98 : gate.question().answer() + 1);
        std::string text;
        // The pieces are turned into characters here, since the answer's digits are not known
        // until the gate is open.
        for (const std::string& piece : c.keys)
            text += piece == "R" ? right : piece == "r1" ? right.substr(0, 1) : piece == "r2" ? right.substr(1) : piece == "W" ? wrong : piece;
        EXPECT_EQ(type(gate, text), c.outcome);
        EXPECT_EQ(gate.state(), c.after);
        EXPECT_EQ(gate.typed(), std::string(c.typedAfter) == "R" ? right : c.typedAfter);
    }
}

TEST(GrownUpGate, EachWrongAnswerBringsANewQuestionAndTheThirdLocksTheGateForAMinute)
{
    GrownUpGate gate(11), twin(11);
    // open() draws one question, so the twin draws one too. From then on the two stay in step, one
    // question for each wrong answer.
    twin.nextQuestion();
    gate.open(0);
    EXPECT_FALSE(gate.afterWrong());
    for (int wrong = 1; wrong <= 2; ++wrong) {
        // "00" is a sure wrong answer, as the sums start at 10.
        EXPECT_EQ(type(gate, "00\r", wrong), GateOutcome::Wrong);
        EXPECT_EQ(gate.wrongInARow(), wrong);
        EXPECT_TRUE(gate.afterWrong()) << "the gate says the answer was wrong";
        EXPECT_EQ(gate.question().text, twin.nextQuestion().text) << "a new question is drawn";
        EXPECT_EQ(gate.typed(), "");
    }
    // Closing and opening again does not start the count afresh.
    EXPECT_EQ(type(gate, "\x1b"), GateOutcome::Closed);
    // Two wrong answers are on the count and the gate asks again all the same; the next one is the
    // third.
    EXPECT_EQ(gate.open(3), std::nullopt);
    EXPECT_EQ(type(gate, "00\r", 3), GateOutcome::Locked);
    EXPECT_EQ(gate.state(), GrownUpGate::State::Locked);
    // The lock runs from the third wrong answer at 3 s and so ends at 63 s, which is why 62.9 is
    // still locked and 63 is not.
    EXPECT_DOUBLE_EQ(gate.lockedFor(3), 60);
    // Locked, only Cancel acts; a right answer is not even taken.
    EXPECT_EQ(type(gate, answerOf(gate) + "\r", 4), std::nullopt);
    EXPECT_EQ(gate.state(), GrownUpGate::State::Locked);
    EXPECT_EQ(type(gate, "\x1b", 4), GateOutcome::Closed);
    EXPECT_EQ(gate.open(62.9), GateOutcome::Locked) << "still shut a moment before the minute is over";
    // The notice of the lock has to be dismissed before the gate can be opened again.
    type(gate, "\x1b", 62.9);
    ASSERT_EQ(gate.open(63), std::nullopt) << "open again after the minute";
    // The count must be back at 0 once the lock is over, or the next wrong answer would lock the
    // gate at once.
    EXPECT_EQ(gate.wrongInARow(), 0);
    EXPECT_EQ(type(gate, "00\r", 63), GateOutcome::Wrong);
    EXPECT_EQ(type(gate, answerOf(gate) + "\r", 64), GateOutcome::Passed);
    EXPECT_EQ(gate.wrongInARow(), 0) << "a pass starts the count afresh";
}

// A child tapping the pad at random, each of its 13 keys alike, until the gate closes: it passes
// about once in 176 showings (exactly: see the closing note), under the one in 90 asked for.
TEST(GrownUpGate, ARandomTapperPassesFewerThanOneTimeInNinety)
{
    GrownUpGate gate(2024);
    // A fixed seed makes the same taps come each time, so the result does not vary between runs.
    std::mt19937_64 taps(99);
    constexpr int kShowings = 40000;
    int passed = 0, judged = 0;
    double now = 0;
    for (int i = 0; i < kShowings; ++i) {
        // A lock lasts 60 s, so 61 s between showings means that each one starts with a question.
        now += 61; // past any lock
        gate.open(now);
        // A showing ends with a pass or with Cancel. A wrong answer asks again and a lock waits
        // for Cancel, which random taps hit sooner or later.
        while (gate.shown()) {
            // The cast relies on the keys being numbered from 0 to 12.
            const auto key = static_cast<GateKey>(taps() % 13);
            // Must be read before the press, because judging an answer empties what was typed.
            const bool typedAnAnswer = key == GateKey::Ok && !gate.typed().empty();
            const auto outcome = gate.press(key, now);
            judged += typedAnAnswer;
            passed += outcome == GateOutcome::Passed;
        }
    }
    // Multiplying avoids a rounded division: passed * 90 < 40000 allows at most 444 passes. At one
    // in 176, about 227 are to be expected.
    EXPECT_LT(passed * 90, kShowings) << passed << " of " << kShowings << " showings";
    // The same bound is held against the answers given, as one showing can take several or none.
    EXPECT_LT(passed * 90, judged) << passed << " of " << judged << " answers";
}

TEST(GrownUpGate, WritesNumbersInWords)
{
    // The picks lie where the wording changes: single words below twenty, round tens without a
    // hyphen, and joined words with one.
    const std::pair<int, const char*> cases[] = {{0, "zero"},         {7, "seven"},   {11, "eleven"},
                                                 {19, "nineteen"},    {20, "twenty"}, {21, "twenty-one"},
                                                 {40, "forty"},       {99, "ninety-nine"}};
    for (const auto& [n, words] : cases)
        EXPECT_EQ(host::numberInWords(n), words);
}

// Every way a link's gate ends, with what opens and what the log says.
TEST(LinkGuard, OpensALinkOnlyWhenTheGrownUpTypesTheAnswer)
{
    struct Case {
        const char* name;
        // A function and not a fixed text, because the right answer exists only once the gate is
        // shown.
        std::string (*typing)(const GrownUpGate&);
        LinkGuard::Result result;
        // Pieces of log lines, not whole ones: the question's wording varies, and the store link
        // is given by its beginning.
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"passed", [](const GrownUpGate& g) { return answerOf(g) + "\r"; }, LinkGuard::Result::Opened,
         {"gate passed; opening https://example.org/store"}},
        {"wrong then passed", [](const GrownUpGate&) { return std::string("00\r"); }, LinkGuard::Result::Opened,
         {"gate: wrong answer 00 (1 of 3); new question: What is ", "gate passed; opening"}},
        {"closed", [](const GrownUpGate&) { return std::string("1\x1b"); }, LinkGuard::Result::Closed,
         {"gate closed; https://example.org/store"}},
        {"locked", [](const GrownUpGate&) { return std::string("00\r00\r00\r"); }, LinkGuard::Result::Locked,
         {"gate: wrong answer 00 (3 of 3); locked for 60 s; https://example.org/store"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingOpener opener;
        LogCapture log;
        LinkGuard guard(true, 7, opener);
        guard.receive(kStoreLink);
        EXPECT_FALSE(guard.gate().shown()) << "no gate in the middle of the touch";
        ASSERT_TRUE(guard.pending());
        // settle() brings up the gate and has no result yet; that comes later from press().
        EXPECT_EQ(guard.settle(1), std::nullopt);
        ASSERT_TRUE(guard.gate().shown());
        EXPECT_EQ(guard.guarded(), kStoreLink);
        std::optional<LinkGuard::Settled> settled;
        // The keys are worked out once, before the first press, so a new question on the way does
        // not change them. Each character used here has a key, which is why the result of
        // gateKeyForChar() can be dereferenced without a check.
        for (const char ch : c.typing(guard.gate()))
            if (auto s = guard.press(*host::gateKeyForChar(ch), 1))
                settled = s;
        // The second question appears after the wrong answer, so its answer has to be read now and
        // cannot be part of the typing above.
        if (std::string(c.name) == "wrong then passed")
            for (const char ch : answerOf(guard.gate()) + "\r")
                if (auto s = guard.press(*host::gateKeyForChar(ch), 1))
                    settled = s;
        ASSERT_TRUE(settled);
        EXPECT_EQ(settled->result, c.result);
        EXPECT_EQ(settled->url, kStoreLink);
        // The opener is called exactly once after a pass and not at all otherwise.
        EXPECT_EQ(opener.opened.size(), c.result == LinkGuard::Result::Opened ? 1u : 0u);
        EXPECT_TRUE(log.anyLineHas({"velmora: url ", kStoreLink}));
        EXPECT_TRUE(log.anyLineHas({"grown-ups' gate for ", "What is "}));
        for (const char* line : c.logged)
            EXPECT_TRUE(log.anyLineHas({line})) << "every outcome is logged: " << line;
    }
}

TEST(LinkGuard, ALockedGateRefusesTheNextLinkAtOnceAndSaysSo)
{
    NotingOpener opener;
    LogCapture log;
    LinkGuard guard(true, 3, opener);
    guard.receive(kStoreLink);
    guard.settle(0);
    // Three wrong answers at 0 s lock the gate until 60 s, and Cancel then dismisses the notice.
    // The lock itself outlasts the closing.
    for (const char ch : std::string("00\r00\r00\r\x1b"))
        guard.press(*host::gateKeyForChar(ch), 0);
    EXPECT_FALSE(guard.gate().shown());
    guard.receive("https://example.org/b");
    // At 20 s the lock has 40 s left. The link is settled by this very call, without a question
    // and without a key being pressed.
    const auto settled = guard.settle(20);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->result, LinkGuard::Result::Locked);
    EXPECT_EQ(guard.gate().state(), GrownUpGate::State::Locked) << "the notice shows why";
    EXPECT_TRUE(log.anyLineHas({"gate locked for 40 more s; https://example.org/b not opened"}));
    EXPECT_EQ(guard.press(GateKey::Cancel, 20), std::nullopt) << "dismissing the notice settles nothing more";
    EXPECT_FALSE(guard.gate().shown());
    EXPECT_TRUE(opener.opened.empty());
}

TEST(LinkGuard, OnePressAsksOnceAndEachOtherLinkMeetsItsOwnGate)
{
    NotingOpener opener;
    LogCapture log;
    LinkGuard guard(true, 3, opener);
    guard.receive("https://example.org/a");
    guard.receive("https://example.org/a"); // the same link twice from one press
    // Not a web link, so it gets no gate and is just logged. The newline and the escape character
    // would otherwise split the log line and reach a terminal as a command.
    guard.receive("Admob\n_Intertitial\x1b[2J");
    guard.receive("https://example.org/b");
    guard.settle(0);
    EXPECT_EQ(guard.guarded(), "https://example.org/a");
    // While the first gate is up, the next link stays waiting; it is not dropped.
    EXPECT_EQ(guard.settle(0), std::nullopt) << "one gate at a time";
    guard.press(GateKey::Cancel, 0);
    // Cancel settles the first link alone, and another settle() is needed to bring up the next.
    guard.settle(0);
    EXPECT_EQ(guard.guarded(), "https://example.org/b");
    guard.press(GateKey::Cancel, 0);
    EXPECT_FALSE(guard.pending()) << "the repeated link asked once";
    int gates = 0;
    for (const std::string& line : log.lines)
        gates += line.find("grown-ups' gate for ") != std::string::npos;
    // Four texts came in, but the repeated link shares a gate and the plain text has none.
    EXPECT_EQ(gates, 2);
    EXPECT_TRUE(log.anyLineHas({"velmora: url Admob\\x0a_Intertitial\\x1b[2J"}));
    for (const std::string& line : log.lines)
        for (const char ch : line)
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
}

TEST(LinkGuard, WithoutOpenLinksOrForATextThatIsNoWebLinkNothingIsAskedAndNothingOpens)
{
    struct Case {
        bool openLinks;
        const char* text;
    };
    // The first two cases have links switched off, which stops even a proper web link. The others
    // have them on and are refused for their text: no scheme, or one that is not for the web.
    const Case cases[] = {{false, kStoreLink}, {false, "Admob_Intertitial"}, {true, "Admob_Intertitial"},
                          {true, "file:///etc/passwd"}, {true, "market://details?id=x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NotingOpener opener;
        LogCapture log;
        LinkGuard guard(c.openLinks, 7, opener);
        guard.receive(c.text);
        EXPECT_FALSE(guard.pending());
        EXPECT_EQ(guard.settle(0), std::nullopt);
        EXPECT_FALSE(guard.gate().shown());
        EXPECT_TRUE(opener.opened.empty());
        // Comparing the whole log also shows that no line about a gate was added.
        EXPECT_EQ(log.lines, std::vector<std::string>{std::string("velmora: url ") + c.text}) << "only logged";
    }
}

TEST(LinkGuard, AGatePassedForALinkTheOpenerCannotStartIsReportedAsSuch)
{
    NotingOpener opener;
    // The link fails to start although the answer is right, so the result must differ both from
    // Opened and from a gate that was closed.
    opener.result = host::LinkOpener::Result::Failed;
    LogCapture log;
    LinkGuard guard(true, 1, opener);
    guard.receive(kStoreLink);
    guard.settle(0);
    std::optional<LinkGuard::Settled> settled;
    for (const char ch : answerOf(guard.gate()) + "\r")
        if (auto s = guard.press(*host::gateKeyForChar(ch), 0))
            settled = s;
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->result, LinkGuard::Result::OpenFailed);
    EXPECT_TRUE(log.anyLineHas({"could not be opened"}));
}

TEST(LinkGuard, HostileTextsAreLoggedEscapedAndOnlyPlainWebLinksMeetTheGate)
{
    // 20020 characters of otherwise proper link, so that its length is the one thing wrong with
    // it.
    const std::string longLink = "https://example.org/" + std::string(20000, 'a');
    struct Case {
        std::string text;
        bool opens;
    };
    // Shell characters alone do not disqualify a link, and neither does a valid two-byte letter
    // such as c3 a9. Line breaks, other schemes and bytes that are not valid UTF-8 do, even behind
    // a proper https beginning.
    const Case cases[] = {
        {"https://example.org/a;rm${IFS}-rf${IFS}~|cat&`id`", true},
        {"https://example.org/$(touch${IFS}pwned)", true},
        {"https://example.org/caf\xc3\xa9", true},
        {"https://example.org/\nhttps://evil.example", false},
        {"https://example.org/\r--new-window", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"JAVASCRIPT://example.org/%0aalert(1)", false},
        {"$(touch pwned)", false},
        {"; xdg-open file:///etc", false},
        {"https://example.org/\xff\xfe", false},
        {"https://example.org/\xc0\xaf", false},   // an overlong '/'
        {"https://example.org/\xed\xa0\x80", false}, // a surrogate
        {longLink, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        NotingOpener opener;
        LogCapture log;
        // Links are switched on, so a refusal here comes from the text.
        LinkGuard guard(true, 9, opener);
        guard.receive(c.text);
        guard.settle(0);
        EXPECT_EQ(guard.gate().shown(), c.opens) << "only a web link meets the gate";
        if (guard.gate().shown())
            for (const char ch : answerOf(guard.gate()) + "\r")
                guard.press(*host::gateKeyForChar(ch), 0);
        // The opener must get the very bytes that were received, with nothing escaped or cut,
        // unlike the log.
        EXPECT_EQ(opener.opened, c.opens ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << "as it stands";
        ASSERT_FALSE(log.lines.empty());
        for (const std::string& line : log.lines) {
            // Steps through the line one UTF-8 sequence at a time. A length of 0 marks an invalid
            // sequence, and the assertion must stop there because the loop would otherwise not
            // move on. Testing the first byte of each is enough, as the following bytes are 0x80
            // or higher.
            for (std::size_t i = 0; i < line.size();) {
                const std::size_t n = host::utf8SequenceLength(std::string_view(line).substr(i));
                ASSERT_GT(n, 0u) << "the log holds only valid UTF-8: " << line.substr(0, 80);
                ASSERT_GE(static_cast<unsigned char>(line[i]), 0x20) << "and no control character";
                i += n;
            }
        }
    }
}

// The app's asking for the grown-ups' corner meets the same gate, needs no --open-links, says what
// the answer opens, and opens the corner only when passed (one press asks once).
TEST(LinkGuard, TheCornerOpensOnlyBehindAPassedGate)
{
    NotingOpener opener;
    LogCapture log;
    // Links are switched off, and the gate has to appear for the corner all the same.
    LinkGuard guard(false, 5, opener);
    int opened = 0;
    // All three rounds share one guard: a cancel, a wrong answer, then a pass. The single wrong
    // answer stays below the three that would lock the gate. "answer" is a marker, replaced below
    // by the digits of the question shown.
    for (const char* typing : {"\x1b", "00\r", "answer"}) {
        SCOPED_TRACE(typing);
        guard.receiveCorner([&] { ++opened; });
        // If both requests were kept, a second one would still be pending after the gate was
        // settled.
        guard.receiveCorner([&] { ++opened; }); // the same press again
        ASSERT_EQ(guard.settle(0), std::nullopt);
        ASSERT_TRUE(guard.gate().shown());
        EXPECT_EQ(guard.gate().purpose(), host::GatePurpose::OpenCorner);
        EXPECT_EQ(guard.guarded(), LinkGuard::kCornerName);
        const std::string keys = std::string(typing) == "answer" ? answerOf(guard.gate()) + "\r" : typing;
        std::optional<LinkGuard::Settled> settled;
        for (const char ch : keys)
            if (auto s = guard.press(*host::gateKeyForChar(ch), 0))
                settled = s;
        // A wrong answer settles nothing, so this round must cancel the new question itself;
        // otherwise the gate would still be up when the next round starts.
        if (std::string(typing) == "00\r") {
            EXPECT_EQ(opened, 0) << "a wrong answer asks anew";
            guard.press(GateKey::Cancel, 0);
            continue;
        }
        ASSERT_TRUE(settled);
        EXPECT_EQ(opened, settled->result == LinkGuard::Result::Opened ? 1 : 0);
        EXPECT_FALSE(guard.pending());
    }
    EXPECT_EQ(opened, 1);
    // The corner opens through the function handed to receiveCorner(), and the link opener has no
    // part in it.
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(log.anyLineHas({"grown-ups' gate for the grown-ups' corner: What is "}));
    EXPECT_TRUE(log.anyLineHas({"grown-ups' gate closed; the grown-ups' corner not opened"}));
    EXPECT_TRUE(log.anyLineHas({"grown-ups' gate passed; opening the grown-ups' corner"}));
}
