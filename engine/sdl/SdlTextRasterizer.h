#pragma once
// The text rasteriser on SDL_ttf: loads the game's font (found through FontLocator::Resolve,
// fontconfig by default) and draws utf-8 text into RGBA pixels with anti-aliasing, wrapping,
// line alignment and an optional outline drawn under the letters. It needs no display, so the
// headless runner and the tests use it too. One font handle is opened per (pixel size, outline,
// bold) and kept; `Ready()` is false, with `Error()` naming what is missing, when no font could
// be loaded. Installed into the TextRenderer by the app (which owns it from then on).

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/draw/FontLocator.h"
#include "engine/draw/TextRenderer.h"

namespace engine {

class SdlTextRasterizer final : public TextRasterizer {
public:
    // Resolves and opens the font; with no locator given, fontconfig is asked.
    explicit SdlTextRasterizer(const FontRequest& request = {},
                               std::unique_ptr<FontLocator> locator = nullptr);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool Ready() const override { return ready_; }
    std::string Error() const override { return error_; }
    Vec2 Measure(std::string_view text, const TextStyle& style) override;
    bool Rasterize(std::string_view text, const TextStyle& style, TextImage& out) override;
    float LineHeight(float fontSize) override;

    // The font file in use (empty path when not ready).
    const FontFile& fontFile() const { return file_; }

private:
    TTF_Font* FontFor(float fontSize, int outline, bool bold);
    SDL_Surface* RenderSurface(TTF_Font* font, const std::string& text, SDL_Color color, int wrap,
                               TextAlign align);

    FontFile file_;
    std::string error_;
    bool ready_ = false;
    bool ttfStarted_ = false;
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
    std::string scratch_;  // nul-terminated copy of the text being drawn
};

}  // namespace engine
