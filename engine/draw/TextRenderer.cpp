/*
 * Turns styled text into textures and sizes, keeping each result in a cache keyed by text, style
 * and whether packing was asked for. A miss rasterises into a shared image, then either packs its
 * visible part into the active atlas or creates a texture of its own in the texture store. Entries
 * with their own texture must give it back to the store when dropped, while packed ones leave it
 * to the atlas. Without a usable font, sizes are estimated and results carry no texture. EndFrame
 * must run once a frame, since it drives the ageing of the cache.
 */
#include "engine/draw/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/draw/DigitAtlas.h"

namespace engine {

namespace {

// Decodes one utf-8 code point at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits give the number of bytes that follow; -1 marks a byte that cannot
    // start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text: a three-byte lead with only two
    // bytes left has i + 2 equal to the size.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // still read.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Advance of one code point as a fraction of the font size, for estimates without a font.
float EstimatedAdvance(char32_t cp) {
    if (cp == ' ') return 0.3f;
    if (cp < 0x2E80) return 0.55f;  // Latin, digits, punctuation
    return 1.0f;                    // CJK and full-width forms
}

// Text up to this size may be packed into the atlas; longer lines and paragraphs keep their own.
constexpr int kMaxPackedWidth = 256;
constexpr int kMaxPackedHeight = 96;

}  // namespace

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    const TextStyle& s = k.style;
    mix(std::hash<float>{}(s.fontSize));
    mix(std::hash<float>{}(s.maxWidth));
    mix(std::hash<float>{}(s.outline));
    mix((std::size_t(s.color.r) << 24) | (std::size_t(s.color.g) << 16) | (std::size_t(s.color.b) << 8) |
        s.color.a);
    mix((std::size_t(s.outlineColor.r) << 24) | (std::size_t(s.outlineColor.g) << 16) |
        (std::size_t(s.outlineColor.b) << 8) | s.outlineColor.a);
    // Alignment is multiplied by 4 to leave the two low bits for bold and packed: alignment 2,
    // bold and unpacked gives 10.
    mix(static_cast<std::size_t>(s.align) * 4 + (s.bold ? 2 : 0) + (k.packed ? 1 : 0));
    return h;
}

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    ClearCache();
    // The digit atlas was made with a reference to this object, so it goes while the other members
    // still exist.
    digits_.reset();
}

DigitAtlas& TextRenderer::digits() {
    if (!digits_) digits_ = std::make_unique<DigitAtlas>(*this);
    return *digits_;
}

TextRenderer& TextRenderer::Instance() {
    static TextRenderer instance;
    return instance;
}

// Cached sizes and pictures came from the old rasteriser, so they go first. Resetting the flag
// lets a new one that is not ready report its own error.
void TextRenderer::SetRasterizer(std::unique_ptr<TextRasterizer> rasterizer) {
    ClearCache();
    rasterizer_ = std::move(rasterizer);
    reportedMissing_ = false;
}

// The cache is cleared before the switch because its textures must be destroyed by the store that
// created them.
void TextRenderer::SetTextureStore(TextureStore* store) {
    ClearCache();
    store_ = store;
}

bool TextRenderer::HasFont() const { return rasterizer_ && rasterizer_->Ready(); }

void TextRenderer::ReportMissingFontOnce() {
    if (reportedMissing_) return;
    reportedMissing_ = true;
    std::string why = rasterizer_ ? rasterizer_->Error() : std::string("no text rasteriser installed");
    Log::Error("Text: {}; text sizes are estimated and no text is drawn", why);
}

const TextTexture& TextRenderer::Get(std::string_view text, const TextStyle& style) {
    return Find(text, style, false);
}

const TextTexture& TextRenderer::GetPacked(std::string_view text, const TextStyle& style) {
    return Find(text, style, true);
}

bool TextRenderer::PackInk(TextTexture& result) {
    // The rows and columns that hold a visible pixel: the line's spacing above and below the
    // glyphs, and the outline's margin, cost nothing to leave out.
    const int w = image_.width, h = image_.height;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = y0 = 0, x1 = y1 = 0;  // all clear: one clear pixel keeps a texture to point at
    const int iw = x1 - x0 + 1, ih = y1 - y0 + 1;
    ink_.resize(static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih) * 4);
    for (int y = 0; y < ih; ++y)
        std::copy_n(image_.rgba.begin() + ((static_cast<std::ptrdiff_t>(y0 + y) * w + x0) * 4), iw * 4,
                    ink_.begin() + static_cast<std::ptrdiff_t>(y) * iw * 4);
    // On failure the caller falls back to a texture of its own for the full image.
    if (!atlas_->Pack(iw, ih, ink_.data(), result.texture, result.uv)) return false;
    // Where the packed part sat in the full image; result.size still holds the full size. Ink in
    // columns 3 to 12 gives x 3 and width 10.
    result.ink = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(iw),
                  static_cast<float>(ih)};
    return true;
}

// The returned reference points into the cache, so it holds only until the entry is evicted or the
// cache cleared. Empty text gets a shared blank result and no entry.
const TextTexture& TextRenderer::Find(std::string_view text, const TextStyle& style, bool packed) {
    static const TextTexture kEmpty{};
    if (text.empty()) return kEmpty;
    probe_.text.assign(text);
    probe_.style = style;
    probe_.packed = packed;
    if (auto it = cache_.find(probe_); it != cache_.end()) {
        it->second.lastUsedFrame = frame_;
        return it->second.result;
    }
    Entry entry;
    entry.lastUsedFrame = frame_;
    if (HasFont()) {
        ++rasterizeCount_;
        if (rasterizer_->Rasterize(text, style, image_) && image_.width > 0 && image_.height > 0) {
            entry.result.size = {static_cast<float>(image_.width), static_cast<float>(image_.height)};
            const bool small = image_.width <= kMaxPackedWidth && image_.height <= kMaxPackedHeight;
            // Text that is too large, or that the atlas has no room for, still gets its own
            // texture under the packed key.
            if (packed && small && atlas_ && store_ && PackInk(entry.result))
                entry.packedIn = atlas_;
            else if (store_)
                entry.result.texture = store_->CreateTexture(image_.width, image_.height, image_.rgba.data());
        } else {
            Log::Warn("Text: could not rasterise '{}'", text);
            entry.result.size = EstimateSize(text, style);
        }
    } else {
        ReportMissingFontOnce();
        entry.result.size = EstimateSize(text, style);
    }
    // Failures and estimates are stored as well, so a text that cannot be rasterised is not tried
    // again, or warned about, each frame.
    auto [it, inserted] = cache_.emplace(probe_, entry);
    return it->second.result;
}

Vec2 TextRenderer::MeasureText(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {0.0f, 0.0f};
    probe_.text.assign(text);
    probe_.style = style;
    // Either variant will do, as both record the full image size. A hit here does not refresh
    // lastUsedFrame, so measuring alone does not keep an entry alive.
    for (bool packed : {false, true}) {
        probe_.packed = packed;
        if (auto it = cache_.find(probe_); it != cache_.end()) return it->second.result.size;
    }
    if (HasFont()) return rasterizer_->Measure(text, style);
    ReportMissingFontOnce();
    return EstimateSize(text, style);
}

float TextRenderer::LineHeight(float fontSize) {
    if (HasFont()) return rasterizer_->LineHeight(fontSize);
    return std::ceil(fontSize * 1.25f);
}

// "AB" at size 20 with outline 1 is 22 wide plus 2 of padding, and 25 high plus 2: 24 by 27.
Vec2 TextRenderer::EstimateSize(std::string_view text, const TextStyle& style) const {
    float size = std::max(1.0f, style.fontSize);
    float lineHeight = std::ceil(size * 1.25f);
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        float adv = EstimatedAdvance(cp) * size;
        // Wraps between any two characters, not at words. The line > 0 test keeps a character
        // wider than maxWidth on its line instead of adding an empty one before it.
        if (style.maxWidth > 0 && line > 0 && line + adv > style.maxWidth) {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        }
        line += adv;
    }
    widest = std::max(widest, line);
    float pad = 2.0f * std::max(0.0f, style.outline);
    return {std::ceil(widest + pad), lineHeight * lines + pad};
}

void TextRenderer::EndFrame() {
    ++frame_;
    frameSpent_ = 0.0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // With a limit of 5, an entry last used in frame 10 survives frame 15 and goes when the
        // counter reaches 16.
        if (frame_ - it->second.lastUsedFrame > evictAfterFrames) {
            if (store_ && it->second.result.texture && !it->second.packedIn)
                store_->DestroyTexture(it->second.result.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextRenderer::ClearCache() {
    if (digits_) digits_->Clear();
    if (store_)
        for (auto& [key, entry] : cache_)
            if (entry.result.texture && !entry.packedIn) store_->DestroyTexture(entry.result.texture);
    cache_.clear();
}

void TextRenderer::ForgetAtlas(const TextAtlas* atlas) {
    // Entries with their own texture have a null packedIn, so a null atlas would match them and
    // drop them without destroying their textures.
    if (!atlas) return;
    // Dropped texts are rasterised again when next asked for; no texture is destroyed here, as
    // these belong to the atlas.
    std::erase_if(cache_, [atlas](const auto& item) { return item.second.packedIn == atlas; });
}

}  // namespace engine
