#pragma once
// The few sums the song synthesiser's renderer and its data reader share: the tolerance of
// beat arithmetic, pitch to frequency, and the whole-multiple test bars and patterns are
// checked with. Internal to engine/audio.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundSynth.h"

namespace engine::songmath {

inline constexpr double kEpsilon = 1e-6;

// The frequency of MIDI key `key` (69 is the A at 440 Hz).
inline double PitchHz(int key) { return 440.0 * std::exp2((key - 69) / 12.0); }

// True when `a` is a whole multiple of `b`.
inline bool Divides(double b, double a) {
    if (b <= 0.0) return false;
    const double n = a / b;
    return std::fabs(n - std::round(n)) < kEpsilon * std::max(1.0, n) && std::round(n) >= 1.0;
}

inline std::string ReleaseText(const SynthVoice& v) { return fmt::format("release {}", v.envelope.release); }

}  // namespace engine::songmath
