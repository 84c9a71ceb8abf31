/*
 * Turns a font request into one readable file, trying its sources in a fixed order and returning
 * at the first that passes the file check. An override that cannot be read ends the search with an
 * error, so a mistyped path does not silently give another font. Both failures go through one
 * helper that fills the error text, if asked for, and returns nothing.
 */
#include "engine/draw/FontLocator.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Opening the file catches one that exists but that this process may not read; the error code
// keeps the type check from throwing.
bool Readable(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

}  // namespace

const std::vector<FontFile>& FontLocator::KnownPaths() {
    static const std::vector<FontFile> paths{
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
        {"/usr/share/fonts/wqy-microhei/wqy-microhei.ttc", 0},
        {"/usr/local/share/fonts/wqy-microhei.ttc", 0},
    };
    return paths;
}

std::optional<FontFile> FontLocator::Resolve(const FontRequest& request, FontLocator* locator,
                                             std::string* error) {
    auto fail = [&](std::string why) -> std::optional<FontFile> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string overridePath = request.overridePath;
    int overrideFace = request.overrideFaceIndex;
    std::string source = "the font setting";
    if (overridePath.empty()) {
        // An empty value counts as unset. The variable carries no face number, so face 0 replaces
        // the request's index.
        if (const char* env = std::getenv("ROWGUARD_FONT"); env && *env) {
            overridePath = env;
            overrideFace = 0;
            source = "ROWGUARD_FONT";
        }
    }
    if (!overridePath.empty()) {
        if (Readable(overridePath)) return FontFile{overridePath, overrideFace};
        return fail(fmt::format("the font file '{}' given by {} cannot be read", overridePath, source));
    }
    if (locator) {
        // The locator's answer is checked too, so a stale path falls through to the known ones.
        if (auto found = locator->Find(request.family); found && Readable(found->path)) return found;
    }
    for (const FontFile& f : KnownPaths())
        if (Readable(f.path)) return f;
    return fail(
        fmt::format("the font \"{}\" is not installed ({}{}; install the Debian package "
                    "fonts-wqy-microhei or point ROWGUARD_FONT at a font file)",
                    request.family, locator ? locator->Name() + " does not know it" : "no font lookup",
                    ", and none of the usual paths exists"));
}

}  // namespace engine
