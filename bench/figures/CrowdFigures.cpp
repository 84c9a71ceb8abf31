// The crowded battle's frame cost as one JSON line, for comparing builds (the browser's module
// against the native release): 200 of each side, over the steady state; each frame's fixed step
// and the building of its draw list, timed apart with the steady clock (performance.now() in a
// browser). Under SDL's offscreen driver natively, on the page's canvas in a browser.
//
//   rowguard_crowd [FRAMES]        # default 600 measured frames after 60 to warm up

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CrowdedBattle.h"
#include "engine/core/World.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
#ifndef __EMSCRIPTEN__
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "rowguard_crowd: %s\n", SDL_GetError());
        return 1;
    }
    engine::SdlRenderOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    std::string error;
    auto backend = engine::SdlRenderBackend::Create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "rowguard_crowd: %s\n", error.c_str());
        return 1;
    }
    engine::FontRequest font;
#ifdef __EMSCRIPTEN__
    font.overridePath = "/font/rowguard.ttf";
#endif
    engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>(font));
    int code = 0;
    {
        bench::CrowdedBattle battle;
        engine::World world;
        engine::Renderer renderer(*backend);
        if (!battle.SetUp(world, renderer, 200, -1, error)) {
            std::fprintf(stderr, "rowguard_crowd: %s\n", error.c_str());
            code = 1;
        } else {
            std::vector<double> step, build;
            for (int i = 0; i < 60 + frames; ++i) {
                if (battle.StackTooHigh()) battle.ClearBoard();
                const auto t0 = Clock::now();
                battle.Frame();
                const auto t1 = Clock::now();
                renderer.Build(world);
                const auto t2 = Clock::now();
                if (i < 60) continue;
                step.push_back(Ms(t1 - t0));
                build.push_back(Ms(t2 - t1));
            }
            double stepSum = 0, buildSum = 0;
            for (double s : step) stepSum += s;
            for (double b : build) buildSum += b;
            std::printf(
                "{\"frames\":%d,\"stepMeanMs\":%.3f,\"stepP50Ms\":%.3f,\"stepP95Ms\":%.3f,"
                "\"drawListMeanMs\":%.3f,\"drawListP50Ms\":%.3f,\"drawListP95Ms\":%.3f}\n",
                frames, stepSum / frames, Percentile(step, 0.5), Percentile(step, 0.95), buildSum / frames,
                Percentile(build, 0.5), Percentile(build, 0.95));
            std::fflush(stdout);
        }
    }
    engine::TextRenderer::Instance().SetRasterizer(nullptr);
    backend.reset();
    SDL_Quit();
    return code;
}
