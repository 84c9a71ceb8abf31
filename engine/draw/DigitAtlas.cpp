/*
 * Measures and draws number text from one glyph texture per style. AtlasFor finds the style's
 * atlas or has Build make it; Measure and Draw then step through the text with GlyphAt and add up
 * the same advances, so that the measured and the drawn width agree. When the rasteriser or the
 * store is not ready, Build fills in estimated sizes, and AtlasFor builds the atlas again once
 * both have arrived.
 */
#include "engine/draw/DigitAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kPad = 2;  // empty pixels between glyphs, so that filtering never bleeds

}  // namespace

// Textures are freed through `text_`, so this must run while the TextRenderer can still be used.
DigitAtlas::~DigitAtlas() { Clear(); }

void DigitAtlas::Clear() {
    if (TextureStore* store = text_.textureStore())
        for (Atlas& a : atlases_)
            if (a.texture) store->DestroyTexture(a.texture);
    atlases_.clear();
}

// Needs i < text.size(). The multiplication sign is tested first, because its lead byte would
// otherwise be skipped as an unknown character. It gets index 18, right after the 18 entries of
// kGlyphs, and the space gets 19.
int DigitAtlas::GlyphAt(std::string_view text, std::size_t& i) {
    if (text.substr(i, kTimes.size()) == kTimes) {
        i += kTimes.size();
        return static_cast<int>(kGlyphs.size());
    }
    char c = text[i];
    unsigned char u = static_cast<unsigned char>(c);
    // Skip a whole utf-8 sequence for characters outside the set.
    std::size_t len = u < 0x80 ? 1 : (u >> 5) == 0x6 ? 2 : (u >> 4) == 0xE ? 3 : (u >> 3) == 0x1E ? 4 : 1;
    // Moves on by at least one byte, so the callers' loops end, and stops at the end of the text
    // when a sequence is cut short.
    i += std::min(len, text.size() - i);
    if (c == ' ') return kGlyphCount - 1;
    for (std::size_t g = 0; g < kGlyphs.size(); ++g)
        if (len == 1 && kGlyphs[g][0] == c) return static_cast<int>(g);
    return -1;
}

// The reference holds until another style is added, since that may move the vector's elements.
DigitAtlas::Atlas& DigitAtlas::AtlasFor(const DigitStyle& style) {
    for (Atlas& a : atlases_)
        if (a.style == style) {
            // A font or store that arrived after an estimated atlas was made: build it for real.
            if (!a.real && text_.HasFont() && text_.textureStore()) Build(a);
            return a;
        }
    atlases_.push_back(Atlas{});
    Atlas& a = atlases_.back();
    a.style = style;
    Build(a);
    return a;
}

void DigitAtlas::Build(Atlas& atlas) {
    const DigitStyle& style = atlas.style;
    TextStyle ts;
    ts.fontSize = style.fontSize;
    ts.color = {255, 255, 255, 255};
    ts.outline = style.outline;
    ts.outlineColor = style.outlineColor;
    ts.bold = style.bold;
    atlas.outline = std::max(0.0f, std::round(style.outline));

    TextRasterizer* raster = text_.rasterizer();
    TextureStore* store = text_.textureStore();
    if (!raster || !raster->Ready() || !store) {
        // Estimated metrics, so layouts still work without a font.
        float size = std::max(1.0f, style.fontSize);
        // At font size 32 without outline: a line of 40 pixels, 17.6 for a digit or sign, 19.2 for
        // the multiplication sign and 9.6 for a space.
        atlas.height = std::ceil(size * 1.25f) + 2 * atlas.outline;
        for (int g = 0; g < kGlyphCount; ++g) {
            float adv = g == kGlyphCount - 1 ? 0.3f * size : (g == kGlyphCount - 2 ? 0.6f : 0.55f) * size;
            atlas.glyphs[g] = {{0, 0, 0, 0}, adv + 2 * atlas.outline, adv};
        }
        atlas.real = false;
        return;
    }

    std::array<TextImage, kGlyphCount> images;
    // One pad in front and one after each glyph, so the row has empty pixels at both ends too.
    int totalW = kPad, maxH = 1;
    for (int g = 0; g < kGlyphCount; ++g) {
        std::string_view glyph =
            g < static_cast<int>(kGlyphs.size()) ? kGlyphs[g] : (g == kGlyphCount - 2 ? kTimes : kSpace);
        if (glyph == kSpace) {
            // A space rasterises to nothing useful; take its measured width.
            Vec2 s = raster->Measure("0 0", ts) - raster->Measure("00", ts);
            images[g].width = std::max(1, static_cast<int>(std::lround(s.x)));
            images[g].height = 0;
        } else if (!raster->Rasterize(glyph, ts, images[g])) {
            // A glyph that fails is reset to an empty image, and the rest of the atlas is still
            // built.
            images[g] = {};
        }
        totalW += images[g].width + kPad;
        maxH = std::max(maxH, images[g].height);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(totalW) * maxH * 4, 0);
    int x = kPad;
    for (int g = 0; g < kGlyphCount; ++g) {
        const TextImage& img = images[g];
        // The source rows are img.width pixels apart and the target rows totalW, so the copy goes
        // row by row.
        for (int row = 0; row < img.height && !img.rgba.empty(); ++row)
            std::memcpy(&pixels[(static_cast<std::size_t>(row) * totalW + x) * 4],
                        &img.rgba[static_cast<std::size_t>(row) * img.width * 4],
                        static_cast<std::size_t>(img.width) * 4);
        float w = static_cast<float>(img.width);
        // Full atlas height: shorter glyphs sit on transparent rows, so every quad is one line tall.
        atlas.glyphs[g].uv = {static_cast<float>(x) / totalW, 0.0f, w / totalW, img.height > 0 ? 1.0f : 0.0f};
        atlas.glyphs[g].width = w;
        // The quad includes the outline on both sides but the advance does not, so neighbouring
        // outlines overlap: an image 24 wide with outline 2 advances by 20.
        atlas.glyphs[g].advance = std::max(0.0f, w - 2 * atlas.outline);
        x += img.width + kPad;
    }
    if (atlas.texture) store->DestroyTexture(atlas.texture);
    atlas.texture = store->CreateTexture(totalW, maxH, pixels.data());
    atlas.height = static_cast<float>(maxH);
    // Without a texture the sizes still serve for layout, and Draw adds no quads.
    atlas.real = atlas.texture != 0;
    ++buildCount_;
}

// Three glyphs that advance by 20 with an outline of 2 measure 3 * 20 + 4 = 64: the outline sticks
// out once at each end. Text without a known glyph has width 0 but still the height of a line.
Vec2 DigitAtlas::Measure(std::string_view text, const DigitStyle& style) {
    Atlas& a = AtlasFor(style);
    float w = 0;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        int g = GlyphAt(text, i);
        if (g < 0) continue;
        w += a.glyphs[g].advance;
        any = true;
    }
    return {any ? w + 2 * a.outline : 0.0f, a.height};
}

float DigitAtlas::Draw(DrawList& list, std::string_view text, Vec2 at, float height, const DigitStyle& style,
                       Color color, TextAlign align) {
    // Written as a negation so that a NaN height is turned away too.
    if (text.empty() || !(height > 0)) return 0.0f;
    Atlas& a = AtlasFor(style);
    if (a.height <= 0) return 0.0f;
    float scale = height / a.height;
    // Measure asks for the same style, finds the atlas already there and adds none, so `a` stays
    // valid.
    float width = Measure(text, style).x * scale;
    float x = align == TextAlign::Left    ? at.x
              : align == TextAlign::Right ? at.x - width
                                          : at.x - width * 0.5f;
    // Local y may point up or down; the quad's rect is symmetric about the centre line either way.
    float y0 = at.y - height * 0.5f;
    for (std::size_t i = 0; i < text.size();) {
        int g = GlyphAt(text, i);
        if (g < 0) {
            if (!reportedUnknown_) {
                reportedUnknown_ = true;
                Log::Warn("DigitAtlas: '{}' holds characters the digit atlas does not have", text);
            }
            continue;
        }
        const Glyph& glyph = a.glyphs[g];
        // A space has a uv of height 0: it moves x and draws nothing.
        if (a.real && glyph.uv.w > 0 && glyph.uv.h > 0)
            list.AddQuadTextured(a.texture, {x, y0, glyph.width * scale, height}, color, glyph.uv);
        x += glyph.advance * scale;
    }
    return width;
}

float DigitAtlas::DrawNumber(DrawList& list, long long value, Vec2 at, float height, const DigitStyle& style,
                             Color color, TextAlign align) {
    // The string is kept between calls so that its storage is reused; format_to appends, hence the
    // clear.
    number_.clear();
    fmt::format_to(std::back_inserter(number_), "{}", value);
    return Draw(list, number_, at, height, style, color, align);
}

}  // namespace engine
