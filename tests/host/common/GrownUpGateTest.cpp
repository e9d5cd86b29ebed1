#include "support/TempFolder.h"
#include "engine/LogCapture.h"
#include "host/common/GrownUpGate.h"
#include "host/common/LinkGuard.h"
#include "host/desktop/UrlOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>

using host::GateOutcome;
using host::GateQuestion;
using host::GrownUpGate;
using host::LinkGuard;

namespace {

constexpr const char* kStoreLink = "https://example.org/store/apps/developer?id=Maker&hl=en";

/// The sum a question asks for, read back from its words.
int sumOf(const GateQuestion& q)
{
    std::map<std::string, int> value;
    for (int n = 0; n < 100; ++n)
        value[host::numberInWords(n)] = n;
    const std::string prefix = "What is ", plus = " plus ";
    const auto p = q.text.find(plus);
    if (q.text.rfind(prefix, 0) != 0 || p == std::string::npos || q.text.back() != '?')
        return -1;
    const std::string a = q.text.substr(prefix.size(), p - prefix.size());
    const std::string b = q.text.substr(p + plus.size(), q.text.size() - 1 - p - plus.size());
    if (!value.count(a) || !value.count(b))
        return -1;
    return value[a] + value[b];
}

// An opener that writes the arguments it was given into args.txt beside it.
struct RecordingOpener {
    std::filesystem::path dir;
    host::UrlOpener opener;

    explicit RecordingOpener(const std::string& sub) : dir(testsupport::tempFolder(sub)), opener(script(dir)) {}

    static std::string script(const std::filesystem::path& dir)
    {
        const std::filesystem::path s = dir / "opener.sh";
        std::ofstream(s) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";
        chmod(s.c_str(), 0755);
        return s.string();
    }
    /// What the opener was started with, once it has finished ("" when it never ran).
    std::string opened()
    {
        opener.waitAll();
        std::ifstream in(dir / "args.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST(GrownUpGate, AsksASumInWordsWithTheSumAndTwoNearMissesAsAnswers)
{
    std::set<int> correctPositions;
    std::set<std::string> texts;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        GrownUpGate gate(seed);
        const GateQuestion q = gate.nextQuestion();
        SCOPED_TRACE(q.text);
        const int sum = sumOf(q);
        ASSERT_GT(sum, 0) << "the question names its terms in words";
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos);
        ASSERT_GE(q.correct, 0);
        ASSERT_LT(q.correct, 3);
        EXPECT_EQ(q.answers[static_cast<std::size_t>(q.correct)], sum);
        const std::set<int> distinct(q.answers.begin(), q.answers.end());
        EXPECT_EQ(distinct.size(), 3u);
        for (const int a : q.answers) {
            EXPECT_GT(a, 0);
            EXPECT_LE(std::abs(a - sum), 10);
        }
        correctPositions.insert(q.correct);
        texts.insert(q.text);
    }
    EXPECT_EQ(correctPositions.size(), 3u) << "the sum is not always on the same button";
    EXPECT_GT(texts.size(), 30u);
}

TEST(GrownUpGate, TheSameSeedAsksTheSameQuestionsAndEachQuestionIsDrawnAfresh)
{
    GrownUpGate a(42), b(42);
    std::set<std::string> asked;
    for (int i = 0; i < 20; ++i) {
        const GateQuestion qa = a.nextQuestion(), qb = b.nextQuestion();
        EXPECT_EQ(qa.text, qb.text);
        EXPECT_EQ(qa.answers, qb.answers);
        EXPECT_EQ(qa.correct, qb.correct);
        asked.insert(qa.text);
    }
    EXPECT_GT(asked.size(), 10u);
}

TEST(GrownUpGate, JudgesTheSumAsPassedAnyOtherAnswerAsWrongAndNoAnswerAsClosed)
{
    GateQuestion q;
    q.answers = {12, 22, 21};
    q.correct = 2;
    EXPECT_EQ(GrownUpGate::judge(q, 2), GateOutcome::Passed);
    EXPECT_EQ(GrownUpGate::judge(q, 0), GateOutcome::Wrong);
    EXPECT_EQ(GrownUpGate::judge(q, 1), GateOutcome::Wrong);
    for (const std::optional<int> none : {std::optional<int>(), std::optional<int>(-1), std::optional<int>(3)})
        EXPECT_EQ(GrownUpGate::judge(q, none), GateOutcome::Closed);
}

TEST(GrownUpGate, WritesNumbersInWords)
{
    const std::pair<int, const char*> cases[] = {{0, "zero"},         {7, "seven"},   {11, "eleven"},
                                                 {19, "nineteen"},    {20, "twenty"}, {21, "twenty-one"},
                                                 {40, "forty"},       {99, "ninety-nine"}};
    for (const auto& [n, words] : cases)
        EXPECT_EQ(host::numberInWords(n), words);
}

// The three ways a gate can end, each with what opens and what the log says.
TEST(LinkGuard, OpensALinkOnlyWhenTheGrownUpAnswersRight)
{
    struct Case {
        const char* name;
        std::function<std::optional<int>(const GateQuestion&)> answer;
        LinkGuard::Result result;
        const char* logged;
    };
    const Case cases[] = {
        {"passed", [](const GateQuestion& q) { return std::optional<int>(q.correct); }, LinkGuard::Result::Opened,
         "gate passed; opening https://example.org/store"},
        {"wrong", [](const GateQuestion& q) { return std::optional<int>((q.correct + 1) % 3); }, LinkGuard::Result::Wrong,
         "gate: wrong answer"},
        {"closed", [](const GateQuestion&) { return std::optional<int>(); }, LinkGuard::Result::Closed,
         "gate closed; https://example.org/store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOpener rec(c.name);
        LogCapture log;
        int asked = 0;
        std::string shownUrl;
        LinkGuard guard(true, 7,
                        [&](const GateQuestion& q, const std::string& url) {
                            ++asked;
                            shownUrl = url;
                            return c.answer(q);
                        },
                        rec.opener);
        guard.receive(kStoreLink);
        EXPECT_EQ(asked, 0) << "no dialog in the middle of the touch";
        ASSERT_TRUE(guard.pending());
        const auto settled = guard.settle();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shownUrl, kStoreLink);
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(settled[0].result, c.result);
        EXPECT_FALSE(guard.pending());
        EXPECT_EQ(rec.opened(), c.result == LinkGuard::Result::Opened ? std::string(kStoreLink) + "\n" : "");
        EXPECT_TRUE(log.anyLineHas({"velmora: url ", kStoreLink}));
        EXPECT_TRUE(log.anyLineHas({"grown-ups' gate for ", "What is "}));
        EXPECT_TRUE(log.anyLineHas({c.logged})) << "every outcome is logged";
    }
}

TEST(LinkGuard, WithoutOpenLinksOrForATextThatIsNoWebLinkNothingIsAskedAndNothingOpens)
{
    struct Case {
        bool openLinks;
        const char* text;
    };
    const Case cases[] = {{false, kStoreLink}, {false, "Admob_Intertitial"}, {true, "Admob_Intertitial"},
                          {true, "file:///etc/passwd"}, {true, "market://details?id=x"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingOpener rec("plain" + std::to_string(n++));
        LogCapture log;
        int asked = 0;
        LinkGuard guard(c.openLinks, 7, [&](const GateQuestion& q, const std::string&) { return ++asked, std::optional<int>(q.correct); },
                        rec.opener);
        guard.receive(c.text);
        EXPECT_FALSE(guard.pending());
        EXPECT_TRUE(guard.settle().empty());
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(rec.opened(), "");
        EXPECT_EQ(log.lines, std::vector<std::string>{std::string("velmora: url ") + c.text}) << "only logged";
    }
}

TEST(LinkGuard, EachLinkMeetsItsOwnQuestionAndLoggedTextsShowControlCharactersEscaped)
{
    RecordingOpener rec("each");
    LogCapture log;
    std::vector<std::string> questions;
    LinkGuard guard(true, 3,
                    [&](const GateQuestion& q, const std::string&) {
                        questions.push_back(q.text);
                        return std::optional<int>();
                    },
                    rec.opener);
    guard.receive("https://example.org/a");
    guard.receive("Admob\n_Intertitial\x1b[2J");
    guard.receive("https://example.org/b");
    const auto settled = guard.settle();
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(settled[0].url, "https://example.org/a");
    EXPECT_EQ(settled[1].url, "https://example.org/b");
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(log.anyLineHas({"velmora: url Admob\\x0a_Intertitial\\x1b[2J"}));
    for (const std::string& line : log.lines)
        for (const char ch : line)
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;

    // The same seed shows the same questions: a reported gate replays.
    LinkGuard again(true, 3,
                    [&](const GateQuestion& q, const std::string&) {
                        questions.push_back(q.text);
                        return std::optional<int>();
                    },
                    rec.opener);
    again.receive("https://example.org/a");
    again.settle();
    EXPECT_EQ(questions.back(), questions.front());
}

TEST(LinkGuard, AGatePassedForALinkTheOpenerCannotStartIsReportedAsSuch)
{
    LogCapture log;
    host::UrlOpener missing((testsupport::tempFolder("missing") / "no-such-opener").string());
    LinkGuard guard(true, 1, [](const GateQuestion& q, const std::string&) { return std::optional<int>(q.correct); }, missing);
    guard.receive(kStoreLink);
    const auto settled = guard.settle();
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].result, LinkGuard::Result::OpenFailed);
    EXPECT_TRUE(log.anyLineHas({"could not be opened"}));
}

TEST(LinkGuard, HostileTextsAreLoggedEscapedAndOnlyPlainWebLinksOpenAsOneArgument)
{
    const std::string longLink = "https://example.org/" + std::string(20000, 'a');
    struct Case {
        std::string text;
        bool opens;
    };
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
        RecordingOpener rec("hostile");
        std::filesystem::remove(rec.dir / "args.txt");
        LogCapture log;
        int asked = 0;
        LinkGuard guard(true, 9,
                        [&](const GateQuestion& q, const std::string&) {
                            ++asked;
                            return std::optional<int>(q.correct);
                        },
                        rec.opener);
        guard.receive(c.text);
        guard.settle();
        EXPECT_EQ(asked, c.opens ? 1 : 0) << "only a web link meets the gate";
        EXPECT_EQ(rec.opened(), c.opens ? c.text + "\n" : "") << "one argument, as it stands";
        ASSERT_FALSE(log.lines.empty());
        for (const std::string& line : log.lines) {
            for (std::size_t i = 0; i < line.size();) {
                const std::size_t n = host::utf8SequenceLength(std::string_view(line).substr(i));
                ASSERT_GT(n, 0u) << "the log holds only valid UTF-8: " << line.substr(0, 80);
                ASSERT_GE(static_cast<unsigned char>(line[i]), 0x20) << "and no control character";
                i += n;
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}
