// Start-up to the first drawn frame, as the game starts in a window under SDL's offscreen video
// driver: SDL, the window and its renderer, the font, the world with its audio device, the game's
// data, art, sounds and scenes, one step and one drawn frame. A bare SDL window that draws one
// empty frame is measured beside it, as the floor that SDL itself sets.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "scenes/GameSetup.h"

namespace {

// Fills in the drivers only where the environment has none: the last argument of 0 makes setenv
// keep a value that is already set, so a run can still pick its own. SDL reads both variables when
// it starts a subsystem, so this has to come before SDL_Init.
void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Each iteration is a whole life of the game inside one process, from SDL_Init to SDL_Quit, so no
// window, world or text state carries over to the next.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    UseOffscreenDrivers();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / "rowguard-bench-startup";
    for (auto _ : state) {
        // Emptying the data directory is left out of the time. Without it, later iterations could
        // start from files that an earlier one had saved.
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        state.ResumeTiming();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        std::string error;
        auto backend = engine::SdlRenderBackend::Create({}, &error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            SDL_Quit();
            return;
        }
        engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>());
        {
            engine::WorldOptions wo;
            wo.headless = false;
            auto world = std::make_unique<engine::World>(wo);
            // Set before the game is built, so opening the sound output counts as part of
            // start-up.
            world->audio().SetBackend(std::make_unique<engine::SdlAudioBackend>());
            engine::Renderer renderer(*backend);
            auto session = rg::SetUpGame(*world, renderer, rg::GameSettings{}, error);
            if (!session) {
                state.SkipWithError(error.c_str());
                return;
            }
            world->Step(1.0f / 60.0f);
            backend->SyncScreen();
            renderer.Render(*world);
            // The measured span ends once the first frame is rendered; all the teardown below is
            // untimed. The explicit reset destroys the world while the session and renderer still
            // exist, where leaving the scope would destroy it last.
            state.PauseTiming();
            world.reset();
        }
        // The text renderer is a singleton that outlives the iteration, so it lets go of its store
        // and rasterizer before the backend and SDL go.
        engine::TextRenderer::Instance().SetTextureStore(nullptr);
        engine::TextRenderer::Instance().SetRasterizer(nullptr);
        backend.reset();
        SDL_Quit();
        state.ResumeTiming();
    }
}
// Wall time, because start-up also waits on files and devices, which CPU time would miss.
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Starts and quits SDL in each iteration as the game's benchmark does, so the two times can be
// compared.
void BM_BareWindowFirstFrame(benchmark::State& state) {
    UseOffscreenDrivers();
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 720, 1280, SDL_WINDOW_SHOWN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        // Teardown is untimed here too, and runs from renderer to window to SDL, each before what
        // it depends on.
        state.PauseTiming();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
