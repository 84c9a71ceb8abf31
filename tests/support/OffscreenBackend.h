#pragma once
// The renderer the look tests draw through: SDL on its offscreen video driver (unless the
// environment names another), a hidden window of `width` x `height` pixels, no vsync. Null with
// `error` set where SDL cannot make one; the caller skips its test then.

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/sdl/SdlRenderBackend.h"

namespace looktest {

inline std::unique_ptr<engine::SdlRenderBackend> OffscreenBackend(int width, int height, std::string& error) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlRenderOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    return engine::SdlRenderBackend::Create(options, &error);
}

}  // namespace looktest
