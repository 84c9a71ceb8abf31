// Drawing the crowded battle (see CrowdedBattle.h, 200 of each side) at 720 x 1280 under SDL's
// offscreen video driver, with its OpenGL renderer (a software rasteriser behind it on a machine
// without a GPU) and with SDL's own software renderer. The time is that of one drawn frame
// (building the draw list, submitting and presenting it); the counters give its 50th and 95th
// percentiles, the draw list's own build time, and the triangles and batches per frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CrowdedBattle.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The argument picks SDL's render driver: 0 its OpenGL renderer, 1 its software renderer.
void BM_DrawCrowdedBattle(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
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
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->sdlRenderer(), &info);
    engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>());
    {
        bench::CrowdedBattle battle;
        engine::World world;
        engine::Renderer renderer(*backend);
        if (!battle.SetUp(world, renderer, 200, -1, error)) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 30; ++i) {  // warm: text, caches, the driver's first frames
                battle.Frame();
                renderer.Render(world);
            }
            std::vector<double> frame, build;
            long long triangles = 0, batches = 0;
            for (auto _ : state) {
                if (battle.StackTooHigh()) battle.ClearBoard();
                battle.Frame();
                const auto start = Clock::now();
                renderer.Render(world);
                const auto end = Clock::now();
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                frame.push_back(Milliseconds(end - start));
                triangles += backend->stats().triangles;
                batches += backend->stats().batches;
                // The draw list alone, built again over the same world.
                const auto b0 = Clock::now();
                renderer.Build(world);
                build.push_back(Milliseconds(Clock::now() - b0));
            }
            const double n = static_cast<double>(frame.size());
            state.counters["p50_ms"] = Percentile(frame, 0.5);
            state.counters["p95_ms"] = Percentile(frame, 0.95);
            state.counters["build_p50_ms"] = Percentile(build, 0.5);
            state.counters["build_p95_ms"] = Percentile(build, 0.95);
            state.counters["triangles"] = static_cast<double>(triangles) / n;
            state.counters["batches"] = static_cast<double>(batches) / n;
            const engine::ArtCache::Stats& cache = renderer.artCache().stats();
            state.counters["cache_direct_per_frame"] = static_cast<double>(cache.direct) / (2.0 * n);
            state.counters["cache_misses"] = static_cast<double>(cache.misses);
            state.counters["cache_pages"] = cache.pages;
            state.SetLabel(info.name ? info.name : "?");
        }
    }
    engine::TextRenderer::Instance().SetRasterizer(nullptr);
    backend.reset();
    SDL_Quit();
}
BENCHMARK(BM_DrawCrowdedBattle)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
