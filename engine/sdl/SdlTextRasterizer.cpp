/*
 * Turns text into RGBA pixels through SDL_ttf. The constructor resolves a font file, starts the
 * library and opens a first size; after that Measure, LineHeight and Rasterize get their handles
 * from FontFor, which opens sizes on demand and keeps them in `fonts_`. Measure and Rasterize
 * share RenderSurface, so wrapped text breaks the same way in both. They also share `scratch_` and
 * the cached handles, so calls on one rasterizer must not overlap.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#if ROWGUARD_FONTCONFIG
#include "engine/sdl/FontconfigLocator.h"
#endif

namespace engine {

namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
constexpr std::size_t kMaxFonts = 48;  // open handles; beyond this the oldest size is closed

// Rounds to the nearest whole pixel, then clamps: 23.5 gives 24 and 2.0 gives 4. Sizes that round
// alike share one cached handle.
int PixelSize(float fontSize) {
    return std::clamp(static_cast<int>(std::lround(fontSize)), kMinPixels, kMaxPixels);
}

int OutlinePixels(float outline) { return std::clamp(static_cast<int>(std::lround(outline)), 0, 32); }

int WrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(const FontRequest& request, std::unique_ptr<FontLocator> locator) {
#if ROWGUARD_FONTCONFIG
    if (!locator) locator = std::make_unique<FontconfigLocator>();
#endif
    std::string why;
    auto file = FontLocator::Resolve(request, locator.get(), &why);
    if (!file) {
        error_ = why;
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    // Set before the probe, so the destructor balances TTF_Init with TTF_Quit even when the font
    // file fails to open.
    ttfStarted_ = true;
    file_ = *file;
    // Open one size now so that a broken file is reported here, not at the first label.
    if (TTF_Font* probe = TTF_OpenFontIndex(file_.path.c_str(), 24, file_.faceIndex)) {
        // The key has FontFor's layout (pixel size, outline, bold), so the first plain 24 px
        // request reuses this handle.
        fonts_[{24, 0, false}] = probe;
        ready_ = true;
    } else {
        error_ = "the font file '" + file_.path + "' could not be opened: " + TTF_GetError();
        file_ = {};
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

// The cache owns the returned handle. It stays valid only until a later call has to make room, so
// callers use it at once and don't store it.
TTF_Font* SdlTextRasterizer::FontFor(float fontSize, int outline, bool bold) {
    if (!ready_) return nullptr;
    auto key = std::make_tuple(PixelSize(fontSize), outline, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {
        // The map is ordered by key, so begin() is the entry with the smallest pixel size, then
        // the smallest outline, plain before bold.
        TTF_CloseFont(fonts_.begin()->second);
        fonts_.erase(fonts_.begin());
    }
    TTF_Font* font = TTF_OpenFontIndex(file_.path.c_str(), std::get<0>(key), file_.faceIndex);
    if (!font) {
        Log::Error("Text: could not open '{}' at {} px: {}", file_.path, std::get<0>(key), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

// The caller owns the surface and must free it; null means SDL_ttf failed. With `wrap` 0, text
// holding a newline still takes the wrapped path and breaks only at its newlines.
SDL_Surface* SdlTextRasterizer::RenderSurface(TTF_Font* font, const std::string& text, SDL_Color color,
                                              int wrap, TextAlign align) {
    bool multiline = wrap > 0 || text.find('\n') != std::string::npos;
    if (!multiline) return TTF_RenderUTF8_Blended(font, text.c_str(), color);
    // Alignment sticks to the handle, which other labels share, so it is set again before each
    // wrapped draw.
    TTF_SetFontWrappedAlign(font, WrapAlign(align));
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(std::max(0, wrap)));
}

Vec2 SdlTextRasterizer::Measure(std::string_view text, const TextStyle& style) {
    int outline = OutlinePixels(style.outline);
    // Measured with the plain font; the outline is added by arithmetic: 100 x 30 with an outline
    // of 2 gives 104 x 34.
    TTF_Font* font = FontFor(style.fontSize, 0, style.bold);
    if (!font || text.empty()) return {};
    scratch_.assign(text);
    bool multiline = style.maxWidth > 0 || scratch_.find('\n') != std::string::npos;
    if (!multiline) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return {};
        return {static_cast<float>(w + 2 * outline), static_cast<float>(h + 2 * outline)};
    }
    // Wrapped text: the exact size is what the wrapping renderer makes.
    SDL_Surface* s = RenderSurface(font, scratch_, SDL_Color{255, 255, 255, 255},
                                   static_cast<int>(style.maxWidth), style.align);
    if (!s) return {};
    Vec2 size{static_cast<float>(s->w + 2 * outline), static_cast<float>(s->h + 2 * outline)};
    SDL_FreeSurface(s);
    return size;
}

float SdlTextRasterizer::LineHeight(float fontSize) {
    TTF_Font* font = FontFor(fontSize, 0, false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : std::ceil(fontSize * 1.25f);
}

bool SdlTextRasterizer::Rasterize(std::string_view text, const TextStyle& style, TextImage& out) {
    out.width = out.height = 0;
    out.rgba.clear();
    TTF_Font* font = FontFor(style.fontSize, 0, style.bold);
    if (!font || text.empty()) return false;
    scratch_.assign(text);
    int outline = OutlinePixels(style.outline);
    int wrap = static_cast<int>(style.maxWidth);
    const Color& c = style.color;
    // Drawn before the outline handle is fetched, because that FontFor call may evict and close
    // `font`.
    SDL_Surface* fill = RenderSurface(font, scratch_, SDL_Color{c.r, c.g, c.b, c.a}, wrap, style.align);
    if (!fill) {
        Log::Warn("Text: SDL_ttf could not draw '{}': {}", text, TTF_GetError());
        return false;
    }
    SDL_Surface* composed = nullptr;
    if (outline > 0) {
        // The outline font draws each letter grown by `outline` pixels on every side; the plain
        // letters go on top, shifted by the same amount.
        TTF_Font* outlineFont = FontFor(style.fontSize, outline, style.bold);
        const Color& oc = style.outlineColor;
        SDL_Surface* back = outlineFont
                                ? RenderSurface(outlineFont, scratch_, SDL_Color{oc.r, oc.g, oc.b, oc.a},
                                                wrap > 0 ? wrap + 2 * outline : 0, style.align)
                                : nullptr;
        if (back) {
            // Taking the larger of the two sizes leaves room for the shifted letters even if the
            // outline picture is smaller.
            composed = SDL_CreateRGBSurfaceWithFormat(0, std::max(back->w, fill->w + 2 * outline),
                                                      std::max(back->h, fill->h + 2 * outline), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
            if (composed) {
                SDL_FillRect(composed, nullptr, 0);
                // Copies the outline's colour and alpha unchanged onto the empty surface; only the
                // letters that go over it are blended.
                SDL_SetSurfaceBlendMode(back, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(back, nullptr, composed, nullptr);
                SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
                SDL_Rect at{outline, outline, fill->w, fill->h};
                SDL_BlitSurface(fill, nullptr, composed, &at);
            }
            SDL_FreeSurface(back);
        }
    }
    if (!composed) composed = SDL_ConvertSurfaceFormat(fill, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(fill);
    if (!composed) {
        Log::Warn("Text: could not convert the text surface: {}", SDL_GetError());
        return false;
    }
    out.width = composed->w;
    out.height = composed->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(composed);
    // Surface rows may be padded up to `pitch` bytes, while `out.rgba` is packed at width * 4, so
    // rows are copied one by one.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    static_cast<const std::uint8_t*>(composed->pixels) +
                        static_cast<std::size_t>(y) * composed->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(composed);
    SDL_FreeSurface(composed);
    return true;
}

}  // namespace engine
