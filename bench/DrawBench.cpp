// Drawing the crowded battle (see CrowdedBattle.h, 200 of each side) at 720 x 1280 under SDL's
// offscreen video driver, with its OpenGL renderer (a software rasteriser behind it on a machine
// without a GPU) and with SDL's own software renderer. The time is that of one finished frame:
// building the draw list, submitting and presenting it, and with OpenGL waiting until the
// driver has drawn it (glFinish), since presenting off screen forces no work of its own.
//
// Beside each game frame the same frame's triangles are drawn again through the floor: one
// texture, one geometry call, no batches, no state changes. `per_floor` is the game's median
// over the floor's, measured in alternate rounds of the same run. `fragments` are the pixels the
// frame blends (its triangles' areas clipped to the screen) and `overdraw` those over the
// screen's pixels. The other counters give the 50th and 95th percentiles, the draw list's own
// build time, and the triangles and batches per frame.
//
// ROWGUARD_DRAW_REPORT=FILE writes where the last frame's pixels went: fragments per picture
// (the art id of a cached look, "text", or the flat colour of untextured triangles), largest
// first. ROWGUARD_DRAW_SHOT=FILE.png saves the last frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchRenderer.h"
#include "bench/CrowdedBattle.h"
#include "engine/core/World.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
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

// Waits until the renderer's work is done: glFinish for OpenGL, nothing for the software
// renderer (it draws when it presents).
class Finisher {
public:
    explicit Finisher(const SDL_RendererInfo& info) {
        if (info.name && std::string(info.name).rfind("opengl", 0) == 0)
            finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    void operator()() const {
        if (finish_) finish_();
    }

private:
    void (*finish_)() = nullptr;
};

// The cheapest way to draw a frame's triangles: one white texture, one call.
class FloorPath {
public:
    explicit FloorPath(SDL_Renderer* renderer) : renderer_(renderer) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
        if (texture_) {
            std::vector<std::uint32_t> white(16 * 16, 0xFFFFFFFFu);
            SDL_UpdateTexture(texture_, nullptr, white.data(), 16 * 4);
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        }
    }
    ~FloorPath() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    FloorPath(const FloorPath&) = delete;
    FloorPath& operator=(const FloorPath&) = delete;

    void Draw(const engine::DrawList& list) const {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 8, 8, 12, 255);
        SDL_RenderClear(renderer_);
        const auto& v = list.vertices();
        const auto& idx = list.indices();
        if (!v.empty() && !idx.empty()) {
            const int stride = static_cast<int>(sizeof(engine::DrawVertex));
            SDL_RenderGeometryRaw(renderer_, texture_, &v.front().x, stride,
                                  reinterpret_cast<const SDL_Color*>(&v.front().color), stride, &v.front().u,
                                  stride, static_cast<int>(v.size()), idx.data(),
                                  static_cast<int>(idx.size()), 4);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

// Where the frame's pixels went, by picture, to `path`.
void WriteReport(const engine::Renderer& renderer, int width, int height, const char* path) {
    const engine::DrawList& list = renderer.drawList();
    std::map<std::string, std::pair<double, int>> by;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const engine::DrawBatch& b : list.batches())
        for (std::uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
            engine::DrawBatch one{b.texture, b.blend, i, 3};
            const engine::DrawVertex& p = v[idx[i]];
            std::string name;
            if (b.texture) {
                const engine::DrawVertex &q = v[idx[i + 1]], &r = v[idx[i + 2]];
                name = renderer.artCache().Describe(b.texture, (p.u + q.u + r.u) / 3.0f,
                                                    (p.v + q.v + r.v) / 3.0f);
                if (name.empty()) name = "texture " + std::to_string(b.texture);
            } else {
                char colour[32];
                std::snprintf(colour, sizeof colour, "flat #%02X%02X%02X/%d", p.color.r, p.color.g, p.color.b,
                              p.color.a);
                name = colour;
            }
            auto& entry = by[name];
            entry.first += list.CoveredPixels(one, width, height);
            entry.second += 1;
        }
    std::vector<std::pair<std::string, std::pair<double, int>>> rows(by.begin(), by.end());
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    if (FILE* f = std::fopen(path, "w")) {
        const double total = list.CoveredPixels(width, height);
        std::fprintf(f, "%.0f fragments, %.2fx overdraw on %d x %d\n", total, total / (width * height), width,
                     height);
        for (const auto& [name, cost] : rows)
            std::fprintf(f, "%10.0f px %6.2f %%  %5d triangles  %s\n", cost.first, 100.0 * cost.first / total,
                         cost.second, name.c_str());
        std::fclose(f);
    }
}

// The first argument picks SDL's render driver: 0 its OpenGL renderer, 1 its software
// renderer. The second the view: 0 the crowd as it always was measured (seven-digit numbers,
// the first battle's guide still dimming the screen), 1 as a player past the guide sees it,
// with the two to four digits of a normal game's labels.
void BM_DrawCrowdedBattle(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    const bool playerView = state.range(1) == 1;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
    auto backend = rg::bench::OpenBenchRenderer(state, software);
    if (!backend) return;
    std::string error;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->sdlRenderer(), &info);
    const Finisher finish(info);
    engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>());
    {
        bench::CrowdedBattle battle;
        engine::World world;
        engine::Renderer renderer(*backend);
        renderer.SetArtCacheFrameBudget(engine::Renderer::kPlayFrameBudget);  // as the game draws
        engine::TextRenderer::Instance().SetFrameBudget(engine::TextRenderer::kPlayFrameBudget);
        const FloorPath floor(backend->sdlRenderer());
        if (playerView) {
            battle.crowdHP = 1000;
            battle.finishGuide = true;
        }
        if (!battle.SetUp(world, renderer, 200, -1, error)) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 30; ++i) {  // warm: text, caches, the driver's first frames
                battle.Frame();
                renderer.Render(world);
                finish();
            }
            std::vector<double> frame, build, floorFrame;
            long long triangles = 0, batches = 0;
            double fragments = 0.0;
            const int width = backend->OutputWidth(), height = backend->OutputHeight();
            for (auto _ : state) {
                if (battle.StackTooHigh()) battle.ClearBoard();
                battle.Frame();
                const auto start = Clock::now();
                renderer.Render(world);
                finish();
                const auto end = Clock::now();
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                frame.push_back(Milliseconds(end - start));
                triangles += backend->stats().triangles;
                batches += backend->stats().batches;
                state.PauseTiming();
                fragments += renderer.drawList().CoveredPixels(width, height);
                // The same triangles through the floor, then the draw list alone, built again
                // over the same world. The next game frame is drawn whole after the floor's.
                const auto f0 = Clock::now();
                floor.Draw(renderer.drawList());
                finish();
                floorFrame.push_back(Milliseconds(Clock::now() - f0));
                renderer.Invalidate();
                const auto b0 = Clock::now();
                renderer.Build(world);
                build.push_back(Milliseconds(Clock::now() - b0));
                state.ResumeTiming();
            }
            const double n = static_cast<double>(frame.size());
            const double p50 = Percentile(frame, 0.5), floorP50 = Percentile(floorFrame, 0.5);
            state.counters["p50_ms"] = p50;
            state.counters["p95_ms"] = Percentile(frame, 0.95);
            state.counters["floor_p50_ms"] = floorP50;
            state.counters["per_floor"] = floorP50 > 0.0 ? p50 / floorP50 : 0.0;
            state.counters["build_p50_ms"] = Percentile(build, 0.5);
            state.counters["build_p95_ms"] = Percentile(build, 0.95);
            state.counters["triangles"] = static_cast<double>(triangles) / n;
            state.counters["batches"] = static_cast<double>(batches) / n;
            state.counters["fragments"] = fragments / n;
            state.counters["overdraw"] = fragments / n / (static_cast<double>(width) * height);
            const engine::ArtCache::Stats& cache = renderer.artCache().stats();
            state.counters["cache_direct_per_frame"] = static_cast<double>(cache.direct) / (2.0 * n);
            state.counters["cache_deferred_per_frame"] = static_cast<double>(cache.deferred) / (2.0 * n);
            state.counters["cache_misses"] = static_cast<double>(cache.misses);
            state.counters["cache_pages"] = cache.pages;
            state.SetLabel(info.name ? info.name : "?");
            if (const char* report = std::getenv("ROWGUARD_DRAW_REPORT")) {
                renderer.Build(world);
                WriteReport(renderer, width, height, report);
            }
            if (const char* shot = std::getenv("ROWGUARD_DRAW_SHOT")) renderer.SaveScreenshot(shot);
        }
    }
    engine::TextRenderer::Instance().SetRasterizer(nullptr);
    engine::TextRenderer::Instance().SetFrameBudget(0.0);
    backend.reset();
    SDL_Quit();
}
BENCHMARK(BM_DrawCrowdedBattle)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
