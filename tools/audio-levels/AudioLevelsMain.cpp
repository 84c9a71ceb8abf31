// rowguard_audio_levels: measures a recording of the game's sound, as `--headless
// --record-audio FILE` writes it (with its marks), for the figures the sound is held to:
//
//   rowguard_audio_levels FILE.wav
//
// - each effect (by clip): how far its loudest 50 ms stand over the music around it, in dB
//   (the median, the lowest and how many were measured);
// - the music: the lowest and highest mean of its seconds (an offset from zero);
// - each pause of the music: the step at the pause mark and into the silence after it, against
//   the music's own largest step.
// Exits with 2 for a file it cannot read.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioLevels.h"
#include "engine/audio/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: rowguard_audio_levels FILE.wav\n");
        return 2;
    }
    std::string error;
    const auto wav = engine::ReadWav(argv[1], &error);
    if (!wav) {
        std::fprintf(stderr, "rowguard_audio_levels: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s: %.1f s at %d Hz, %zu marks\n", argv[1],
                static_cast<double>(wav->samples.size()) / wav->sampleRate, wav->sampleRate,
                wav->cues.size());

    std::map<std::string, std::vector<double>> byClip;
    for (const engine::EffectLevel& e : engine::MeasureEffects(*wav)) byClip[e.clip].push_back(e.overDb);
    if (!byClip.empty()) std::printf("\neffect over the music around it (dB): median, lowest, count\n");
    for (auto& [clip, figures] : byClip) {
        std::sort(figures.begin(), figures.end());
        std::printf("  %-14s %+6.1f %+6.1f %4zu\n", clip.c_str(), figures[figures.size() / 2],
                    figures.front(), figures.size());
    }
    const auto music = engine::MeasureMusic(*wav);
    if (!music.empty()) std::printf("\nmusic: mean of each second, lowest .. highest\n");
    for (const engine::MusicStretch& m : music)
        std::printf("  %-14s %7.1f s .. %7.1f s  %+.4f .. %+.4f\n", m.clip.c_str(),
                    static_cast<double>(m.from) / wav->sampleRate,
                    static_cast<double>(m.to) / wav->sampleRate, m.lowestMean, m.highestMean);
    const auto pauses = engine::MeasurePauses(*wav);
    if (!pauses.empty())
        std::printf("\nmusic pauses: step at the mark, into silence, the music's own largest step\n");
    for (const engine::PauseStep& p : pauses)
        std::printf("  %7.2f s  %.4f  %.4f  %.4f\n", p.seconds, p.stepAtMark, p.stepIntoSilence, p.musicStep);
    return 0;
}
