#pragma once
// AudioLevels: the level meter of recorded sound, for checking by numbers that effects stand out
// from the music, that the music has no offset, and that nothing clicks. It reads samples (a
// recording of the headless recorder, with its marks, see `WavFile`) and measures:
// - each effect: the loudest 50 ms of the recording while it plays against the music around it
//   (the loudest 50 ms of the second before it started that no effect touched);
// - with the music apart from the effects (`EffectOverMusic`): the effect's loudest 50 ms against
//   the music heard under it, as masking goes;
// - the music's offset: the mean of each second; and the largest step from one sample to the
//   next, the mark of a click.
// Levels are RMS in decibels of full scale (a full-scale sine is -3 dB). Pure functions; the
// tool rowguard_audio_levels prints them for a file, and the audio tests hold the game to them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace engine {

// The stretch measured at once: 50 ms.
inline constexpr double kLevelWindowSeconds = 0.05;

// RMS of samples [from, to) in dB of full scale; -120 for silence or an empty stretch.
double RmsDb(const std::vector<float>& samples, std::size_t from, std::size_t to);
// The loudest 50 ms stretch within [from, to) (stepping by 5 ms), in dB; a stretch shorter than
// 50 ms is measured whole.
double LoudestWindowDb(const std::vector<float>& samples, int sampleRate, std::size_t from, std::size_t to);
// Where that loudest stretch starts.
std::size_t LoudestWindowStart(const std::vector<float>& samples, int sampleRate, std::size_t from,
                               std::size_t to);
// The mean of samples [from, to), full scale 1.
double Mean(const std::vector<float>& samples, std::size_t from, std::size_t to);
// The largest |s[i+1] - s[i]| for i in [from, to - 1).
double LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to);
// 16-bit samples as floats, full scale 1.
std::vector<float> ToFloat(const std::vector<std::int16_t>& pcm);

// One effect of a recording, measured.
struct EffectLevel {
    std::string clip;
    double seconds = 0.0;    // when it started
    double loudestDb = 0.0;  // its loudest 50 ms, music and all
    double aroundDb = 0.0;   // the music around it
    double overDb = 0.0;     // loudestDb - aroundDb
};

// Every marked effect of a recording that has at least 150 ms of the music around it free of
// other effects (in the three seconds before it); the others cannot be told from their
// neighbours and are left out.
std::vector<EffectLevel> MeasureEffects(const WavData& wav);

// The effect's loudest 50 ms against the music under that same stretch, in dB, given the two
// apart (as `AudioSystem` mixes them, before the limiter): [from, to) is where the effect plays.
double EffectOverMusic(const std::vector<float>& effects, const std::vector<float>& music, int sampleRate,
                       std::size_t from, std::size_t to);

// The music of a recording between its marks: from a "music <clip>" or "music resume" mark to the
// next music mark.
struct MusicStretch {
    std::string clip;
    std::size_t from = 0, to = 0;
    double lowestMean = 0.0, highestMean = 0.0;  // of its whole seconds
};
std::vector<MusicStretch> MeasureMusic(const WavData& wav);

// Each "music pause" mark: the step from the sample before it to the sample at it (a pause that
// cuts the music at once steps there), and the step into the silence that follows (the last
// level before the recording stays silent for 20 ms, within two seconds of the mark), against
// the largest step of the music in the second before it. A pause that fades out has both far
// below the music's own.
struct PauseStep {
    double seconds = 0.0;
    double stepAtMark = 0.0, stepIntoSilence = 0.0, musicStep = 0.0;
};
std::vector<PauseStep> MeasurePauses(const WavData& wav);

}  // namespace engine
