#include "engine/sdl/FontconfigLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/Sanitizer.h"

#if ROWGUARD_ADDRESS_SANITIZER
// fontconfig keeps part of the configuration it parses at its first call for the life of the
// process, out of reach of its globals; sanitizer builds' leak checker is told so here, beside
// the game's one caller of it, for every program that links this lookup, and says nothing of it
// at exit (LSAN_OPTIONS=print_suppressions=1 shows it again).
// NOLINTBEGIN(bugprone-reserved-identifier): the names the sanitizer runtime asks for
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace engine {

namespace {

bool SameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<FontFile> FontconfigLocator::Find(std::string_view family) {
    if (!FcInit()) return std::nullopt;
    // A string_view need not end in a null character, which fontconfig requires, hence the copy.
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFile> found;
    bool familyMatches = false;
    FcChar8* matchedFamily = nullptr;
    // A font can carry several family names, so one equal name among them is enough.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
        if (SameFamily(reinterpret_cast<const char*>(matchedFamily), family)) familyMatches = true;
    FcChar8* file = nullptr;
    // Stays 0, the first face, if the match holds no index.
    int index = 0;
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace engine
