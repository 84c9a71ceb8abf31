// The sound the game makes at start-up: both songs of the shipped data rendered from their
// recipes, and every clip rendered and registered the way the game does it (the songs on worker
// threads). The goal for the whole start-up render is under 60 ms on a developer's machine in an
// optimised build.

#include <benchmark/benchmark.h>

#include <variant>

#include "config/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SongSynth.h"

namespace {

const rg::SoundDetailsList_SO& ShippedSounds() {
    static const rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
    return load.data->soundDetailsListData;
}

void RenderSong(benchmark::State& state, const char* clip) {
    const auto& song = std::get<engine::SongRecipe>(ShippedSounds().clips.at(clip));
    for (auto _ : state) benchmark::DoNotOptimize(engine::SongSynth::Render(song));
    state.counters["audioSeconds"] = song.Seconds();
}

void BM_RenderMenuMusic(benchmark::State& state) { RenderSong(state, "menu_music"); }
void BM_RenderBattleMusic(benchmark::State& state) { RenderSong(state, "battle_music"); }

// Everything GameSetup renders: every effect and both songs, registered with an audio system.
void BM_RegisterAllClips(benchmark::State& state) {
    const rg::SoundDetailsList_SO& sounds = ShippedSounds();
    for (auto _ : state) {
        engine::AudioSystem audio(true);
        sounds.RegisterClips(audio);
        benchmark::DoNotOptimize(audio.ClipLength("menu_music"));
    }
}

}  // namespace

BENCHMARK(BM_RenderMenuMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterAllClips)->Unit(benchmark::kMillisecond)->UseRealTime();
