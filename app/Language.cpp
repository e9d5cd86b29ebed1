/*
 * Switches the app between the languages of kLanguages and carries the choice over to the next
 * launch. startLanguage settles the language from the one given for the run and the one stored;
 * chooseLanguage stores a choice and then applies it. Both end in useLanguage, the one place that
 * writes g_language, which keeps that variable, the file overlay and the texture cache in step.
 */
#include "app/Language.h"

#include "engine/data/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace app {

using namespace engine;

namespace {

Language g_language = Language::English;

// A value outside the table gets the first entry, English, so the reference returned is valid for
// any input.
const LanguageInfo& info(Language language)
{
    for (const LanguageInfo& l : kLanguages)
        if (l.language == language)
            return l;
    return kLanguages[0];
}

} // namespace

const char* languageCode(Language language) { return info(language).code; }

std::optional<Language> languageFromCode(std::string_view code)
{
    for (const LanguageInfo& l : kLanguages)
        if (code == l.code)
            return l.language;
    return std::nullopt;
}

std::string_view languageFolder(Language language)
{
    return language == Language::English ? std::string_view() : std::string_view(info(language).code);
}

Language currentLanguage() { return g_language; }

void useLanguage(Language language)
{
    // The comparison below needs the old language and the old overlay, so it comes before both are
    // replaced. Using the same language again keeps the decoded pictures.
    const std::string folder(languageFolder(language));
    // Pictures decoded from another language's files must not stay on screen as if they were this one's.
    if (language != g_language || FileUtils::instance().overlay() != folder)
        TextureCache::instance().clear();
    g_language = language;
    FileUtils::instance().setOverlay(folder);
}

bool languageKept()
{
    // Looks for the key itself, because storedLanguage answers English both for a kept 0 and for
    // no choice at all.
    for (const Settings::Entry& e : Settings::instance().entries())
        if (e.key == kLanguageKey)
            return true;
    return false;
}

Language storedLanguage()
{
    const float kept = Settings::instance().getFloat(kLanguageKey);
    // The number is kept as a float, so it is matched with a tolerance: 1.004 is Hindi, while 1.5
    // matches no entry and ends as English.
    for (const LanguageInfo& l : kLanguages)
        if (std::fabs(kept - static_cast<float>(l.language)) < 0.01f)
            return l.language;
    return Language::English;
}

void chooseLanguage(Language language)
{
    Settings::instance().setFloat(kLanguageKey, static_cast<float>(language));
    // Chosen by a touch, within a frame: the save is written in the background.
    Settings::instance().flushInBackground();
    useLanguage(language);
}

void startLanguage(std::optional<Language> given)
{
    // A given language overrides a kept one for this run only: with Gujarati kept and Hindi given,
    // Hindi is used and the setting stays 2.
    if (given && !languageKept())
        chooseLanguage(*given);
    else
        useLanguage(given.value_or(storedLanguage()));
}

} // namespace app
