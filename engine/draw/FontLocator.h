#pragma once
// Finds the font file the game's text is drawn with. The game asks for one family (the CJK
// "WenQuanYi Micro Hei", Debian package fonts-wqy-microhei); a `FontRequest` may instead name
// a file outright (the app's font setting), and the ROWGUARD_FONT environment variable does the
// same when no setting is given. A `FontLocator` is the system's font lookup (fontconfig on
// Linux, in engine/sdl); `Resolve` tries the override, then the locator, then the usual install
// paths, and names what is missing when all fail. Used once, when the text rasteriser is made.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // the face within a collection (.ttc)
};

struct FontRequest {
    std::string family = "WenQuanYi Micro Hei";
    std::string overridePath;  // a font file to use instead of looking the family up
    int overrideFaceIndex = 0;
};

class FontLocator {
public:
    virtual ~FontLocator() = default;
    // The file of an installed family, or nothing when the family is not installed.
    virtual std::optional<FontFile> Find(std::string_view family) = 0;
    // Short name for error texts ("fontconfig").
    virtual std::string Name() const = 0;

    // The font to load for `request`, or nothing with `error` naming what is missing.
    static std::optional<FontFile> Resolve(const FontRequest& request, FontLocator* locator,
                                           std::string* error);
    // Where the game's family usually lives when no locator answers.
    static const std::vector<FontFile>& KnownPaths();
};

}  // namespace engine
