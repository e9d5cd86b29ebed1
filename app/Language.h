#pragma once
// The language the child sees and hears: English (the pack as it stands), Hindi or Gujarati. Each
// other language is a folder of the pack named by its code, holding only the files whose words
// differ; the file lookup takes the chosen language's file first. The choice is kept in the
// settings under "language" (the store keeps numbers: 0 English, 1 Hindi, 2 Gujarati).
#include <array>
#include <string>
#include <optional>
#include <string_view>

namespace app {

enum class Language { English = 0, Hindi = 1, Gujarati = 2 };

struct LanguageInfo {
    Language language;
    const char* code;     ///< "en", "hi", "gu": the command line's word and the pack folder's name
    const char* ownName;  ///< the language's name in its own script
};

inline constexpr std::array<LanguageInfo, 3> kLanguages{{
    {Language::English, "en", "English"},
    {Language::Hindi, "hi", "हिन्दी"},
    {Language::Gujarati, "gu", "ગુજરાતી"},
}};

/// The settings key of the choice.
inline constexpr const char* kLanguageKey = "language";

/// "en", "hi" or "gu".
const char* languageCode(Language language);
/// The language of a code; nullopt for any other text.
std::optional<Language> languageFromCode(std::string_view code);
/// The pack folder holding the language's own files; "" for English, whose files are the pack's.
std::string_view languageFolder(Language language);

/// The language in use now.
Language currentLanguage();
/// Uses a language from now on: the file lookup takes its folder first, and pictures decoded in
/// another language are dropped. Nothing is stored.
void useLanguage(Language language);
/// The language kept in the settings; English when none was kept or the number names none.
Language storedLanguage();
/// True when the settings keep a choice of language.
bool languageKept();
/// Keeps the choice in the settings (flushed at once) and uses it.
void chooseLanguage(Language language);
/// At launch: the language given for this run (a command line's), which is also kept when the
/// settings keep none yet (a first start); else the one the settings keep.
void startLanguage(std::optional<Language> given);

} // namespace app
