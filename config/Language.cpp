/*
 * Maps each language to its two-letter code and back; matching is exact, so "EN" gives none.
 */
#include "config/Language.h"

namespace rg {

std::optional<Language> ParseLanguage(const std::string& code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

}  // namespace rg
