/*
 * Starts a runner on a prepared settings file and checks which language the run uses and what the
 * file holds afterwards. Each case goes through the file on both sides: it is written before the
 * runner is built and opened again after the dump. A second test checks that the language codes
 * and the table of languages agree in both directions.
 */
#include "support/TempFolder.h"
#include "app/Language.h"
#include "engine/data/Settings.h"
#include "host/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

using namespace host;

namespace {

TEST(Language, TheCommandLinesLanguageRulesTheRunAndIsKeptOnlyOnAFirstStart)
{
    using app::Language;
    struct Case {
        const char* what;
        std::optional<float> kept;        ///< the settings' "language" before the run
        std::optional<Language> given;    ///< --language
        const char* used;                 ///< the dump's language
        std::optional<float> keptAfter;   ///< the settings' "language" after the run
    };
    const Case cases[] = {
        {"nothing kept, nothing given", std::nullopt, std::nullopt, "en", std::nullopt},
        {"a first start in Gujarati", std::nullopt, Language::Gujarati, "gu", 2.0f},
        {"a grown-up's choice stays under a script's language", 2.0f, Language::Hindi, "hi", 2.0f},
        {"the kept choice", 1.0f, std::nullopt, "hi", 1.0f},
        {"a number that names no language", 7.0f, std::nullopt, "en", 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (testsupport::tempFolder("language") / "settings.json").string();
        {
            std::ofstream file(path, std::ios::trunc);
            // A kept value of 2 gives {"language": 2.000000}; with nothing kept the file is an
            // empty object, which stands for a first start.
            file << "{" << (c.kept ? "\"language\": " + std::to_string(*c.kept) : std::string()) << "}";
        }
        RunnerOptions o;
        o.assetDir = VELMORA_SOURCE_ASSETS;
        o.seed = 1;
        o.settingsPath = path;
        o.language = c.given;
        HeadlessRunner runner(o);
        EXPECT_EQ(runner.dump()["language"], c.used);
        engine::Settings& settings = engine::Settings::instance();
        // Opening the path again makes the checks read what was saved, rather than values the run
        // only held in memory.
        settings.open(path);
        EXPECT_EQ(app::languageKept(), c.keptAfter.has_value());
        if (c.keptAfter) {
            EXPECT_FLOAT_EQ(settings.getFloat("language"), *c.keptAfter);
        }
    }
}

TEST(Language, CodesAreTheCommandLinesWordsAndNothingElse)
{
    for (const app::LanguageInfo& l : app::kLanguages) {
        EXPECT_EQ(app::languageFromCode(l.code), l.language);
        EXPECT_STREQ(app::languageCode(l.language), l.code);
    }
    // Codes match exactly: another case, a trailing space or a language's full name yields no
    // language, not a fallback to English.
    for (const char* wrong : {"", "EN", "gu ", "fr", "hindi"})
        EXPECT_EQ(app::languageFromCode(wrong), std::nullopt) << wrong;
    EXPECT_EQ(app::languageFolder(app::Language::English), "");
    EXPECT_EQ(app::languageFolder(app::Language::Gujarati), "gu");
}

} // namespace
