#pragma once
// The languages the game's texts come in. Chinese is the default; the player picks another with
// `--lang` or in the settings (platform/PlayerSettings), and config/Texts.h looks texts up in it.

#include <optional>
#include <string>

namespace rg {

enum class Language { Chinese, English };

// "zh" / "en"; null for anything else.
std::optional<Language> ParseLanguage(const std::string& code);
const char* LanguageCode(Language language);

}  // namespace rg
