#pragma once
// The drawing benchmarks' renderer: SDL's video started and a 720 x 1280 renderer made without
// vsync (the offscreen driver unless SDL_VIDEODRIVER names another; the caller sets its hints
// first). Null, with the benchmark skipped and SDL shut down again, when either fails.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlRenderBackend.h"

namespace rg::bench {

inline std::unique_ptr<engine::SdlRenderBackend> OpenBenchRenderer(benchmark::State& state, bool software) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return nullptr;
    }
    engine::SdlRenderOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.software = software;
    std::string error;
    auto backend = engine::SdlRenderBackend::Create(options, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        SDL_Quit();
    }
    return backend;
}

}  // namespace rg::bench
