// A real stage 1 battle, drawn: a fresh game (its first battle, guided tour and all) with the
// world seeded, the board played by the computer player, stepped one fixed frame at a time at
// 720 x 1280 under SDL's offscreen video driver and its OpenGL renderer. Each frame's time is
// the world's step plus the finished drawing (glFinish), so a frame that shows a picture for
// the first time (the level-up offer's cards, a banner) shows up as the frame that paid for it.
// The run ends when the battle does, or after three minutes of game time.
//
// The rasteriser runs on the game's thread (LP_NUM_THREADS=0), and each frame is timed by that
// thread's CPU time as well as by the clock: on a loaded machine the clock also counts the time
// the game waited for a core. Counters: the median, 99th percentile and worst frame's CPU time,
// `worst_per_median` (the stall figure, on CPU time), the clock's median and worst,
// the game second of the worst frame, the process's peak resident memory so far and the art
// cache's pages at the end. ROWGUARD_SLOW_FRAME_MS=N lists the frames slower than N ms.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRenderer.h"
#include "board/BoardBot.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "scenes/GameSetup.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The CPU time this thread has used, in milliseconds.
double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

rg::CurrentGameState State() {
    const rg::GameManager* manager = rg::GameManager::Instance();
    return manager ? manager->currentGameState : rg::CurrentGameState::None;
}

bool InBattle() {
    const rg::CurrentGameState s = State();
    return s == rg::CurrentGameState::Battle || s == rg::CurrentGameState::PowerUp ||
           s == rg::CurrentGameState::Revive || s == rg::CurrentGameState::Pause;
}

// The argument is the world's seed.
void BM_DrawSeededStage1Battle(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software rasteriser draws on this thread, so a frame's CPU time is all its work.
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto backend = rg::bench::OpenBenchRenderer(state, false);
    if (!backend) return;
    std::string error;
    auto* glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    const auto finish = [glFinish] {
        if (glFinish) glFinish();
    };
    engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>());
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / "rowguard-bench-seeded-battle";
        std::filesystem::remove_all(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        engine::WorldOptions wo;
        wo.seed = static_cast<std::uint64_t>(state.range(0));
        auto world = std::make_unique<engine::World>(wo);
        engine::Renderer renderer(*backend);
        renderer.SetArtCacheFrameBudget(engine::Renderer::kPlayFrameBudget);  // as the game draws
        engine::TextRenderer::Instance().SetFrameBudget(engine::TextRenderer::kPlayFrameBudget);
        auto session = rg::SetUpGame(*world, renderer, rg::GameSettings{}, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto frame = [&] {
            rg::BoardBot::AttachTo(*world, rg::BoardBot::Skill{});
            world->Step(kStep);
            backend->SyncScreen();
            renderer.Render(*world);
            finish();
        };
        // Loading, up to the battle's first frame, is not measured.
        for (int i = 0; i < 1200 && !InBattle(); ++i) frame();
        if (!InBattle()) {
            state.SkipWithError("the first battle did not start");
            world.reset();  // before the session, as the game ends
            break;
        }
        std::vector<double> times, cpu;
        // ROWGUARD_SLOW_FRAME_MS=N lists the frames slower than N ms, with the game state.
        const char* slowEnv = std::getenv("ROWGUARD_SLOW_FRAME_MS");
        const double slow = slowEnv ? std::atof(slowEnv) : 0.0;
        constexpr int kMaxFrames = 180 * 60;
        while (InBattle() && static_cast<int>(times.size()) < kMaxFrames) {
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMilliseconds();
            frame();
            cpu.push_back(ThreadCpuMilliseconds() - cpuStart);
            times.push_back(Milliseconds(Clock::now() - start));
            if (slow > 0.0 && cpu.back() > slow)
                std::fprintf(
                    stderr,
                    "slow frame at %.2f s: %.1f ms of CPU, game state %s, %lld text rasterised so far, "
                    "%zu vertices, %lld still and %lld partial frames so far\n",
                    static_cast<double>(times.size()) * kStep, cpu.back(),
                    std::string(rg::ToString(State())).c_str(),
                    engine::TextRenderer::Instance().RasterizeCount(), renderer.drawList().vertices().size(),
                    renderer.stillFrames(), renderer.partialFrames());
        }
        // The stall figure is taken on CPU time, which another program on the machine cannot
        // stretch; the wall-clock figures are given beside it.
        const auto worst = std::max_element(cpu.begin(), cpu.end());
        const double median = Percentile(cpu, 0.5);
        state.counters["frames"] = static_cast<double>(cpu.size());
        state.counters["cpu_p50_ms"] = median;
        state.counters["cpu_p99_ms"] = Percentile(cpu, 0.99);
        state.counters["cpu_worst_ms"] = *worst;
        state.counters["worst_at_s"] = static_cast<double>(worst - cpu.begin()) * kStep;
        state.counters["worst_per_median"] = median > 0.0 ? *worst / median : 0.0;
        state.counters["wall_p50_ms"] = Percentile(times, 0.5);
        state.counters["wall_worst_ms"] = *std::max_element(times.begin(), times.end());
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        state.counters["cache_pages"] = renderer.artCache().stats().pages;
        world.reset();
        session.reset();
    }
    engine::TextRenderer::Instance().SetRasterizer(nullptr);
    engine::TextRenderer::Instance().SetFrameBudget(0.0);
    backend.reset();
    SDL_Quit();
}
BENCHMARK(BM_DrawSeededStage1Battle)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
