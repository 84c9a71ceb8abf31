/*
 * Turns a recording's 16-bit samples and cue marks into level, offset and step figures, keeping no
 * state between calls. The three passes over a `WavData` first scale its samples to floats, then
 * walk the cues and hand ranges of the mix to the small range measures. Those measures take
 * half-open ranges and cut the end to the samples there are, so a cue may run past the recording.
 * Cues that cannot be measured give no entry, so a result may be shorter than the list of marks.
 */
#include "engine/audio/AudioLevels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Floor of every level. At 44100 Hz a 50 ms window with a single sample of 1/32768 comes to about
// -124 dB and is raised to -120.
constexpr double kSilenceDb = -120.0;
// Three steps of 16-bit sound, so a tail that wavers by a few units still counts as silent.
constexpr double kNearSilence = 3.0 / 32768.0;

// Rounds instead of cutting off, so a product just under a whole number loses no frame: 0.05 s at
// 44100 Hz is 2205.
std::size_t Frames(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

bool IsEffect(const WavCue& cue) { return cue.length > 0 && !StartsWith(cue.label, "music"); }

}  // namespace

std::vector<float> ToFloat(const std::vector<std::int16_t>& pcm) {
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return out;
}

double RmsDb(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    if (from >= to) return kSilenceDb;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    const double mean = sum / static_cast<double>(to - from);
    // Ten times the log of the mean square equals twenty times the log of the RMS. The test keeps
    // zero away from the logarithm.
    return mean > 0.0 ? std::max(kSilenceDb, 10.0 * std::log10(mean)) : kSilenceDb;
}

std::size_t LoudestWindowStart(const std::vector<float>& samples, int sampleRate, std::size_t from,
                               std::size_t to) {
    to = std::min(to, samples.size());
    const std::size_t window = Frames(kLevelWindowSeconds, sampleRate);
    // At 44100 Hz this is 220 frames; the lower bound of 1 keeps the search moving when the window
    // is under ten frames.
    const std::size_t hop = std::max<std::size_t>(1, window / 10);
    if (from + window >= to) return from;
    std::size_t best = from;
    double bestDb = kSilenceDb - 1.0;
    // Only whole windows are tried, so a tail shorter than one hop can stay unmeasured. Of equally
    // loud windows the earliest wins.
    for (std::size_t at = from; at + window <= to; at += hop) {
        const double db = RmsDb(samples, at, at + window);
        if (db > bestDb) {
            bestDb = db;
            best = at;
        }
    }
    return best;
}

double LoudestWindowDb(const std::vector<float>& samples, int sampleRate, std::size_t from, std::size_t to) {
    const std::size_t at = LoudestWindowStart(samples, sampleRate, from, to);
    return RmsDb(samples, at, std::min(to, at + Frames(kLevelWindowSeconds, sampleRate)));
}

double Mean(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i];
    return sum / static_cast<double>(to - from);
}

double LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    double step = 0.0;
    for (std::size_t i = from; i + 1 < to; ++i)
        step = std::max(step, static_cast<double>(std::fabs(samples[i + 1] - samples[i])));
    return step;
}

std::vector<EffectLevel> MeasureEffects(const WavData& wav) {
    const std::vector<float> mix = ToFloat(wav.samples);
    const int rate = wav.sampleRate;
    const std::size_t window = Frames(kLevelWindowSeconds, rate);
    // Which 50 ms stretches some effect touches.
    std::vector<bool> touched(mix.size() / window + 1, false);
    // Both end stretches count as touched: at 2205 frames each, an effect from 4000 to 9000 marks
    // stretches 1 to 4.
    for (const WavCue& c : wav.cues)
        if (IsEffect(c))
            for (std::size_t w = c.start / window; w <= (c.start + c.length) / window && w < touched.size();
                 ++w)
                touched[w] = true;

    std::vector<EffectLevel> levels;
    for (const WavCue& c : wav.cues) {
        if (!IsEffect(c) || c.start >= mix.size()) continue;
        // The loudest free stretch of the second before, else of the three.
        double loudest = kSilenceDb;
        std::size_t free = 0;
        const std::size_t first = c.start / window;
        // The wider reach is tried only when the nearer one has under 150 ms free, which is three
        // stretches at 44100 Hz. Each try counts afresh, since the wider one covers the nearer
        // again.
        for (double reach : {1.0, 3.0}) {
            loudest = kSilenceDb;
            free = 0;
            const std::size_t back = Frames(reach, rate) / window;
            // The comparison comes first because the indices are unsigned and would wrap near the
            // start of the recording.
            for (std::size_t w = first > back ? first - back : 0; w < first; ++w) {
                if (touched[w]) continue;
                loudest = std::max(loudest, RmsDb(mix, w * window, (w + 1) * window));
                ++free;
            }
            if (free * window >= Frames(0.15, rate)) break;
        }
        if (free * window < Frames(0.15, rate)) continue;
        EffectLevel level;
        level.clip = c.label;
        level.seconds = static_cast<double>(c.start) / rate;
        level.loudestDb = LoudestWindowDb(mix, rate, c.start, c.start + c.length);
        level.aroundDb = loudest;
        level.overDb = level.loudestDb - level.aroundDb;
        levels.push_back(level);
    }
    return levels;
}

double EffectOverMusic(const std::vector<float>& effects, const std::vector<float>& music, int sampleRate,
                       std::size_t from, std::size_t to) {
    // The window is chosen from the effect alone and then used for both signals, so loud music
    // elsewhere cannot shift it. If the music is silent there, an effect at -20 dB gives 100.
    const std::size_t at = LoudestWindowStart(effects, sampleRate, from, to);
    const std::size_t end = std::min(to, at + Frames(kLevelWindowSeconds, sampleRate));
    return RmsDb(effects, at, end) - RmsDb(music, at, end);
}

std::vector<MusicStretch> MeasureMusic(const WavData& wav) {
    const std::vector<float> mix = ToFloat(wav.samples);
    const std::size_t second = static_cast<std::size_t>(wav.sampleRate);
    std::vector<MusicStretch> stretches;
    std::string clip;  // the track started last
    for (std::size_t i = 0; i < wav.cues.size(); ++i) {
        const WavCue& c = wav.cues[i];
        // A pause opens no stretch of its own, yet it ends the one before, because the search
        // below stops at any music mark.
        if (!StartsWith(c.label, "music ") || c.label == "music pause") continue;
        // A resume mark names no clip, so the last started one carries over; 6 is the length of
        // "music " with its space.
        if (c.label != "music resume") clip = c.label.substr(6);
        if (clip.empty()) continue;
        MusicStretch s;
        s.clip = clip;
        s.from = c.start;
        s.to = mix.size();
        // Relies on the cues being listed in order of their start.
        for (std::size_t k = i + 1; k < wav.cues.size(); ++k)
            if (StartsWith(wav.cues[k].label, "music ")) {
                s.to = wav.cues[k].start;
                break;
            }
        bool any = false;
        // Only whole seconds are averaged: a stretch of 2.5 s gives two means, and one under a
        // second is dropped.
        for (std::size_t at = s.from; at + second <= s.to; at += second) {
            const double mean = Mean(mix, at, at + second);
            s.lowestMean = any ? std::min(s.lowestMean, mean) : mean;
            s.highestMean = any ? std::max(s.highestMean, mean) : mean;
            any = true;
        }
        if (any) stretches.push_back(s);
    }
    return stretches;
}

std::vector<PauseStep> MeasurePauses(const WavData& wav) {
    const std::vector<float> mix = ToFloat(wav.samples);
    const int rate = wav.sampleRate;
    const std::size_t quiet = Frames(0.02, rate);
    std::vector<PauseStep> steps;
    for (const WavCue& c : wav.cues) {
        // A mark at sample 0 has no sample before it to compare with.
        if (c.label != "music pause" || c.start == 0 || c.start >= mix.size()) continue;
        PauseStep p;
        p.seconds = static_cast<double>(c.start) / rate;
        p.stepAtMark = std::fabs(mix[c.start] - mix[c.start - 1]);
        const std::size_t second = static_cast<std::size_t>(rate);
        // The range ends before the mark, so the step at the mark itself does not raise the
        // music's own figure.
        p.musicStep = LargestStep(mix, c.start > second ? c.start - second : 0, c.start);
        // The first run of 20 ms of silence after the mark, and the level just before it.
        std::size_t run = 0;
        const std::size_t end = std::min(mix.size(), c.start + 2 * second);
        for (std::size_t i = c.start; i < end; ++i) {
            run = std::fabs(mix[i]) <= kNearSilence ? run + 1 : 0;
            // The run is known only at its last sample, so its start is counted back: with 882
            // quiet frames, reaching i = 50881 puts the onset at 50000. If no such run comes,
            // `stepIntoSilence` stays 0.
            if (run == quiet) {
                const std::size_t onset = i + 1 - quiet;
                if (onset > 0) p.stepIntoSilence = std::fabs(mix[onset - 1] - mix[onset]);
                break;
            }
        }
        steps.push_back(p);
    }
    return steps;
}

}  // namespace engine
