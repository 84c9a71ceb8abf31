#pragma once
// What a look test reads back of a frame: the renderer writes its last picture as a PNG (into
// $ROWGUARD_SHOT_DIR when set, to look at, else the test's temporary folder), and this reads
// it in again as RGBA pixels. Owns the pixels; moving hands them over. Main thread.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/base/Math.h"
#include "engine/draw/Renderer.h"

namespace looktest {

class ShotPixels {
public:
    ShotPixels() = default;
    ~ShotPixels() { Reset(); }
    ShotPixels(ShotPixels&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}
    ShotPixels& operator=(ShotPixels&& other) noexcept {
        if (this != &other) {
            Reset();
            surface_ = std::exchange(other.surface_, nullptr);
        }
        return *this;
    }
    ShotPixels(const ShotPixels&) = delete;
    ShotPixels& operator=(const ShotPixels&) = delete;

    // Saves what `renderer` drew last as `name` and reads it back; false with `error` set when
    // the picture cannot be written or read.
    bool Take(engine::Renderer& renderer, const std::string& name, std::string* error) {
        Reset();
        const char* dir = std::getenv("ROWGUARD_SHOT_DIR");
        const std::string path = (std::filesystem::path(dir ? dir : ::testing::TempDir()) / name).string();
        if (!renderer.SaveScreenshot(path, error)) return false;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            if (error) *error = path + ": " + IMG_GetError();
            return false;
        }
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!surface_ && error) *error = path + ": " + SDL_GetError();
        return surface_ != nullptr;
    }

    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // The pixel at (x, y) counted from the top-left; clear black outside the picture.
    engine::Color At(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
        const auto* px = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    // The pixel under a window point (from `Camera::WorldToScreen`, say).
    engine::Color At(engine::Vec2 screen) const {
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

private:
    void Reset() {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }

    SDL_Surface* surface_ = nullptr;
};

}  // namespace looktest
