#pragma once
// Numbers drawn from one cached texture of glyphs. Scores, timers, damage numbers and counters
// change every frame; rasterising each new string would churn the text cache, so the digits
// and the few signs numbers use ("0-9 + - . , : / % x ×" and space) are rasterised once per
// style (font size, outline, boldness) into an atlas, and a number is then a row of textured
// quads. The glyphs are white: the colour passed to Draw tints them (an outline keeps its own
// colour multiplied by the tint, exact for the usual black outline).
//
// Owned by the TextRenderer (`TextRenderer::Instance().digits()`), which builds atlases with
// its rasteriser and texture store and frees them with its cache. Without a font it measures
// approximately and draws nothing. Characters outside the set are skipped (logged once).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/draw/TextRenderer.h"

namespace engine {

struct DigitStyle {
    float fontSize = 32.0f;  // pixels the atlas is rasterised at
    float outline = 0.0f;    // pixels
    Color outlineColor{0, 0, 0, 255};
    bool bold = false;
    bool operator==(const DigitStyle&) const = default;
};

class DigitAtlas {
public:
    // The glyphs an atlas holds, in atlas order.
    static constexpr std::array<std::string_view, 18> kGlyphs{"0", "1", "2", "3", "4", "5", "6", "7", "8",
                                                              "9", "+", "-", ".", ",", ":", "/", "%", "x"};
    static constexpr std::string_view kTimes = "\xC3\x97";  // ×, also in the atlas
    static constexpr std::string_view kSpace = " ";

    explicit DigitAtlas(TextRenderer& text) : text_(text) {}
    ~DigitAtlas();
    DigitAtlas(const DigitAtlas&) = delete;
    DigitAtlas& operator=(const DigitAtlas&) = delete;

    // Size of the text at the style's font size, in pixels (local units at scale 1).
    Vec2 Measure(std::string_view text, const DigitStyle& style);
    // Draws `text` with its line `height` tall in the list's local units, anchored at `at`:
    // the vertical centre of the line, and its left edge, centre or right edge by `align`.
    // Returns the drawn width in local units.
    float Draw(DrawList& list, std::string_view text, Vec2 at, float height, const DigitStyle& style,
               Color color = {255, 255, 255, 255}, TextAlign align = TextAlign::Center);
    // Formats an integer and draws it as above.
    float DrawNumber(DrawList& list, long long value, Vec2 at, float height, const DigitStyle& style,
                     Color color = {255, 255, 255, 255}, TextAlign align = TextAlign::Center);

    // Frees every atlas (the texture store is about to change or die).
    void Clear();
    // How many atlases were built (one rasterisation pass each).
    int BuildCount() const { return buildCount_; }
    int AtlasCount() const { return static_cast<int>(atlases_.size()); }

private:
    static constexpr int kGlyphCount = static_cast<int>(kGlyphs.size()) + 2;  // + × and space

    struct Glyph {
        Rect uv;          // in the atlas, 0..1
        float width = 0;  // image width in pixels
        float advance = 0;
    };
    struct Atlas {
        DigitStyle style;
        TextureId texture = 0;
        float height = 0;  // pixels of one line
        float outline = 0;
        std::array<Glyph, kGlyphCount> glyphs{};
        bool real = false;  // built from a font (else estimated sizes, nothing drawn)
    };

    Atlas& AtlasFor(const DigitStyle& style);
    void Build(Atlas& atlas);
    // The glyph index at `i` in utf-8 text (advancing i), or -1 for a character not in the set.
    static int GlyphAt(std::string_view text, std::size_t& i);

    TextRenderer& text_;
    std::vector<Atlas> atlases_;
    std::string number_;
    int buildCount_ = 0;
    bool reportedUnknown_ = false;
};

}  // namespace engine
