/*
 * Turns recipes of voices into sampled sound. Each voice runs an oscillator, and perhaps a detuned
 * twin, through formants, a swept filter, one-pole low-pass and high-pass stages and an envelope,
 * and is added into a float mix shared by the recipe. Validation has to come first, because the
 * synthesis divides by the values it checks. The mix is then clamped to 16 bits and can be
 * registered as a named clip. A voice whose wave shape stays constant can instead be baked into
 * one filtered period, which AddVoice reads in place of running the sample loop.
 */
#include "engine/audio/SoundSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

#include "engine/audio/Audio.h"

namespace engine {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Pitch and filter sweeps and vibrato are worked out once per block of this many samples.
constexpr int kBlock = 32;

// NaN fails every ordered comparison, so a test such as v < 0 would let it pass; the validators
// therefore ask this before each range check.
bool Finite(float v) { return std::isfinite(v); }

// Small, fast and the same on every platform.
struct Xorshift {
    std::uint32_t s;
    // A state of zero would stay zero under the shifts and xors, so a zero seed is swapped for a
    // fixed nonzero one.
    explicit Xorshift(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1 .. 1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the unsigned state linearly, so 2^31 gives 0. The largest states round up to 2^32
        // as floats, so exactly 1 can come out.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// sin(2 pi phase) for phase in [0, 1), within 0.1 % of full scale.
inline float FastSin(double phase) {
    // sin(2 pi phase) equals sin(pi x) with x = 1 - 2 phase, which lies in -1..1, where a parabola
    // can stand in for the sine.
    const float x = 1.0f - 2.0f * static_cast<float>(phase);
    const float y = 4.0f * x * (1.0f - std::fabs(x));
    // Pulls the parabola towards the true sine while keeping its zeros and peaks. At phase 1/12
    // the parabola gives 0.5556 and this step brings it to 0.5, which is sin 30 degrees.
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// The band-limited step's correction near a jump of a saw or square (t, dt in periods).
inline float PolyBlep(float t, float dt) {
    // Just after the jump: the correction climbs from -1 to 0 over one sample step. A saw at t = 0
    // thus becomes -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    // Just before the jump: t becomes -1..0 and the correction is (t + 1) squared, rising from 0
    // to 1, so both sides meet in the middle.
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One oscillator's running state. `Run` fills a block for one waveform, so the inner loop has
// no switch; `inc` holds the phase step of every sample (pitch sweeps and vibrato included).
struct Oscillator {
    // Position within the period, kept in [0, 1) between blocks so that consecutive blocks join
    // without a click.
    double phase = 0.0;
    // The noise value now being output. It changes only when the phase wraps, so a noise voice's
    // frequency is the number of new random values per second.
    float held = 0.0f;

    template <Waveform W>
    void Run(const double* inc, double ratio, float duty, Xorshift& noise, float* out, int n, float scale) {
        // Adds to `out` instead of overwriting it, which lets the main oscillator and its twin
        // share one block; the caller has to clear the block first. The phase lives in a local
        // during the loop and is stored back at the end.
        double ph = phase;
        for (int i = 0; i < n; ++i) {
            const double step = inc[i] * ratio;
            const float p = static_cast<float>(ph);
            const float dt = static_cast<float>(step);
            float x;
            if constexpr (W == Waveform::Sine) {
                x = FastSin(ph);
            } else if constexpr (W == Waveform::Square) {
                x = p < duty ? 1.0f : -1.0f;
                x += PolyBlep(p, dt);
                // A square has a second jump, downwards at `duty`, so its correction is
                // subtracted. q is the phase measured from that edge and wrapped: duty 0.25 and p
                // 0.1 give -0.15, then 0.85.
                float q = p - duty;
                if (q < 0.0f) q += 1.0f;
                x -= PolyBlep(q, dt);
            } else if constexpr (W == Waveform::Triangle) {
                // Runs from -1 at phase 0 up to 1 at one half and back. It has corners but no
                // jumps, so it takes no step correction.
                x = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            } else if constexpr (W == Waveform::Saw) {
                x = 2.0f * p - 1.0f - PolyBlep(p, dt);
            } else {
                x = held;
            }
            ph += step;
            if (ph >= 1.0) {
                // Removes all whole periods at once. Noise may run at the full sample rate, and
                // vibrato can double that: from phase 0.5 a step of 2 gives 2.5, and taking off a
                // single period would leave 1.5, outside the range.
                ph -= std::floor(ph);
                if constexpr (W == Waveform::Noise) held = noise.Next();
            }
            out[i] += x * scale;
        }
        phase = ph;
    }

    // Chooses the waveform once per block and hands over to the specialised loop. A value outside
    // the enum would add nothing; ValidateVoice rejects it.
    void Run(Waveform w, const double* inc, double ratio, float duty, Xorshift& noise, float* out, int n,
             float scale) {
        switch (w) {
            case Waveform::Sine:
                Run<Waveform::Sine>(inc, ratio, duty, noise, out, n, scale);
                break;
            case Waveform::Square:
                Run<Waveform::Square>(inc, ratio, duty, noise, out, n, scale);
                break;
            case Waveform::Triangle:
                Run<Waveform::Triangle>(inc, ratio, duty, noise, out, n, scale);
                break;
            case Waveform::Saw:
                Run<Waveform::Saw>(inc, ratio, duty, noise, out, n, scale);
                break;
            case Waveform::Noise:
                Run<Waveform::Noise>(inc, ratio, duty, noise, out, n, scale);
                break;
        }
    }
};

// A two-pole state-variable filter (trapezoidal integration: stable under fast cutoff changes).
struct Svf {
    // Coefficients derived from cutoff and q; k is 1 / q, the damping.
    float a1 = 0, a2 = 0, a3 = 0, k = 1;
    // The two integrator memories. Set leaves them alone, so a cutoff sweep carries on from the
    // current signal instead of restarting the filter.
    float ic1 = 0, ic2 = 0;

    void Set(double hz, double q, int rate) {
        // The tangent grows without bound as the cutoff nears half the rate, which validation
        // permits as a cutoff, so it is capped: at 48000 Hz the highest effective cutoff is 23520
        // Hz. FilterResponse applies the same cap and has to stay in step with this.
        const double g = std::tan(kPi * std::min(hz, 0.49 * rate) / rate);
        k = static_cast<float>(1.0 / q);
        // Solves the filter's feedback loop in closed form, so the current output can depend on
        // the current input without a delay of one sample.
        const double d = 1.0 / (1.0 + g * (g + k));
        a1 = static_cast<float>(d);
        a2 = static_cast<float>(g * d);
        a3 = static_cast<float>(g * g * d);
    }
    // Filters a block in place: 0 low-pass, 1 band-pass (1 at its centre), 2 high-pass.
    template <int Mode>
    void Run(float* x, int n) {
        float s1 = ic1, s2 = ic2;
        for (int i = 0; i < n; ++i) {
            const float v3 = x[i] - s2;
            const float v1 = a1 * s1 + a2 * v3;
            const float v2 = s2 + a2 * s1 + a3 * v3;
            // The trapezoidal rule makes each output the mean of the old and new state, so the new
            // state is twice the output minus the old one.
            s1 = 2.0f * v1 - s1;
            s2 = 2.0f * v2 - s2;
            // The raw band output v1 peaks at q, so multiplying by k = 1 / q brings the centre to
            // 1. The high-pass is what is left of the input once the damped band and the low part
            // are taken out.
            if constexpr (Mode == 0)
                x[i] = v2;
            else if constexpr (Mode == 1)
                x[i] = k * v1;
            else
                x[i] = x[i] - k * v1 - v2;
        }
        ic1 = s1;
        ic2 = s2;
    }
    // Adds `gain` x the band-pass of `x` to `sum`.
    void AddBand(const float* x, float* sum, int n, float gain) {
        // `x` is only read here, so several formants can filter the same input side by side. The
        // recurrence is the one in Run and has to change together with it.
        float s1 = ic1, s2 = ic2;
        const float g = gain * k;
        for (int i = 0; i < n; ++i) {
            const float v3 = x[i] - s2;
            const float v1 = a1 * s1 + a2 * v3;
            const float v2 = s2 + a2 * s1 + a3 * v3;
            s1 = 2.0f * v1 - s1;
            s2 = 2.0f * v2 - s2;
            sum[i] += g * v1;
        }
        ic1 = s1;
        ic2 = s2;
    }
};

// s^curve for s in 0..1.
inline float Bend(float s, int curve) {
    // Curve 1 takes the default branch and stays linear; ValidateVoice limits the curve to 1..4.
    switch (curve) {
        case 2:
            return s * s;
        case 3:
            return s * s * s;
        case 4: {
            const float s2 = s * s;
            return s2 * s2;
        }
        default:
            return s;
    }
}

// The envelope of one voice in samples: attack, decay, sustain and release as sample counts.
struct EnvelopeWalk {
    // Kept as floats, since seconds times rate, above all after shortening, rarely gives a whole
    // number of samples.
    float attack, decay, release, length;  // samples
    float invAttack, invDecay, invRelease;
    // releaseLevel is the level at the moment the release starts, which is below `sustain` or
    // above it if the attack or decay was still meant to be running.
    float sustain, releaseLevel;
    int curve;

    EnvelopeWalk(const SynthEnvelope& e, float seconds, int rate) : sustain(e.sustain), curve(e.curve) {
        float a = e.attack, d = e.decay, r = e.release;
        const float total = a + d + r;
        // For example, attack 0.1, decay 0.2 and release 0.3 in a voice of 0.3 s give a factor of
        // 0.5, hence 0.05, 0.1 and 0.15 with no time left for the sustain.
        if (total > seconds && total > 0.0f) {  // shorten in proportion to fit
            const float k = seconds / total;
            a *= k;
            d *= k;
            r *= k;
        }
        attack = a * rate;
        decay = d * rate;
        release = r * rate;
        length = seconds * rate;
        // An empty stage gets 0 as its reciprocal to avoid dividing by zero.
        invAttack = attack > 0.0f ? 1.0f / attack : 0.0f;
        invDecay = decay > 0.0f ? 1.0f / decay : 0.0f;
        invRelease = release > 0.0f ? 1.0f / release : 0.0f;
        // Release from whatever level the voice had reached, so a short voice does not jump.
        releaseLevel = PreRelease(length - release);
    }
    // The level at sample t, leaving the release aside. The attack is a straight line whatever the
    // curve; only the decay and release are bent. With sustain 0.4 and curve 2, halfway through
    // the decay gives 0.4 + 0.6 x 0.25 = 0.55.
    float PreRelease(float t) const {
        if (t < attack) return t * invAttack;
        if (t < attack + decay)
            return sustain + (1.0f - sustain) * Bend(1.0f - (t - attack) * invDecay, curve);
        return sustain;
    }
    // Multiplies x[0..n) by the envelope from sample `first` on.
    void Apply(float* x, int n, std::size_t first) const {
        // The level is computed from the absolute sample position and nothing is remembered
        // between calls, so blocks may be of any size as long as `first` is right.
        const float releaseStart = length - release;
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(first + i);
            float level;
            if (t < releaseStart)
                level = PreRelease(t);
            else if (release <= 0.0f)
                level = 0.0f;
            else
                level = releaseLevel * Bend(std::max(0.0f, (length - t) * invRelease), curve);
            x[i] *= level;
        }
    }
};

}  // namespace

// ---- wavetables ----

namespace {

using Complex = std::complex<double>;

// In place, unscaled: x[n] = sum over k of X[k] e^(+2 pi i k n / N); N a power of two.
void InverseFft(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    // Reorders the entries by bit-reversed index so the passes below can work in place. j counts
    // upwards with its bits mirrored; with 8 entries, 1 (001) trades places with 4 (100). Testing
    // i < j swaps each pair once rather than back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of half the length into one of `len`. The positive
    // angle of `step` is what makes this the inverse transform.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const Complex step = std::polar(1.0, kTwoPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], t = w * a[i + k + len / 2];
                a[i + k] = u + t;
                a[i + k + len / 2] = u - t;
                w *= step;
            }
        }
    }
}

// The response of a voice's filter chain at `hz`, as the sample loop runs it.
Complex FilterResponse(const SynthVoice& v, double hz, int rate) {
    // The angle per sample in radians, which reaches pi at half the sample rate.
    const double w = kTwoPi * hz / rate;
    const Complex zInv = std::polar(1.0, -w);
    Complex h = 1.0;
    auto svf = [&](double cutoff, double q, int mode) {
        // Must use the same cutoff cap and warping as Svf::Set, or a baked voice would sound
        // different from a looped one. At hz equal to an uncapped cutoff, s is i, and the
        // band-pass becomes k i / (k i) = 1.
        const double g = std::tan(kPi * std::min(cutoff, 0.49 * rate) / rate);
        const Complex s(0.0, std::tan(std::min(w, kPi * 0.999) / 2.0) / g);  // the bilinear map, normalised
        const double k = 1.0 / q;
        const Complex d = s * s + k * s + 1.0;
        return mode == 0 ? 1.0 / d : mode == 1 ? k * s / d : s * s / d;
    };
    if (!v.formants.empty()) {
        // Formants run in parallel, so their responses are summed; the later stages run in series,
        // so theirs are multiplied.
        Complex sum = 0.0;
        for (const SynthFormant& f : v.formants) sum += static_cast<double>(f.gain) * svf(f.hz, f.q, 1);
        h *= sum;
    }
    if (v.filter == FilterMode::LowPass) h *= svf(v.filterHz, v.filterQ, 0);
    if (v.filter == FilterMode::BandPass) h *= svf(v.filterHz, v.filterQ, 1);
    if (v.filter == FilterMode::HighPass) h *= svf(v.filterHz, v.filterQ, 2);
    if (v.lowPassHz > 0.0f) {
        // The loop's low += k (x - low) has the response k / (1 - (1 - k) / z). At 0 Hz that is k
        // / k = 1, so a steady level passes unchanged.
        const double k = 1.0 - std::exp(-kTwoPi * v.lowPassHz / rate);
        h *= k / (1.0 - (1.0 - k) * zInv);
    }
    if (v.highPassHz > 0.0f) {
        const double k = 1.0 - std::exp(-kTwoPi * v.highPassHz / rate);
        // The loop's high-pass subtracts a tracked low part from the signal, hence one minus the
        // low-pass response, which is 0 at 0 Hz.
        h *= 1.0 - k / (1.0 - (1.0 - k) * zInv);
    }
    return h;
}

}  // namespace

namespace {

// Reads `n` samples of a wavetable into `out` (adding when `add`), from a phase in 32-bit fixed
// point (2^32 is one period, so it wraps by itself and the loop carries only an integer add).
template <bool Add>
void ReadTable(const float* t, std::uint32_t& phase, std::uint32_t step, float* out, int n) {
    // The top 11 bits of the phase select the entry and the lower 21 bits are the fraction between
    // it and the next.
    constexpr int shift = 32 - 11;  // kSize = 2^11 entries
    static_assert(SynthWavetable::kSize == 1 << 11);
    constexpr float toFrac = 1.0f / static_cast<float>(1u << shift);
    std::uint32_t ph = phase;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t at = ph >> shift;
        const float frac = static_cast<float>(ph & ((1u << shift) - 1u)) * toFrac;
        // At the last entry this reads t[kSize], so the table needs the extra closing sample that
        // MakeWavetable appends.
        const float x = t[at] + (t[at + 1] - t[at]) * frac;
        if constexpr (Add)
            out[i] += x;
        else
            out[i] = x;
        ph += step;
    }
    phase = ph;
}

// A voice read from its wavetable: the same pitch, vibrato, twin and envelope as the sample loop.
void AddFromTable(const SynthVoice& v, int rate, float scale, float* out, std::size_t count,
                  const SynthWavetable& table) {
    const float* t = table.samples.data();
    // No test for noise is needed as in AddVoice, because MakeWavetable returns an empty table for
    // noise.
    const bool hasTwin = v.detuneCents > 0.0f;
    const double twinRatio = std::exp2(v.detuneCents / 1200.0);
    // Two oscillators at half level keep the same peak as one at full level.
    const float oscScale = hasTwin ? 0.5f : 1.0f;
    const bool vibrato = v.vibratoHz > 0.0f && v.vibratoSemitones != 0.0f;
    const double periods = static_cast<double>(v.frequency) / rate;  // periods per sample
    constexpr double kOne = 4294967296.0;                            // one period in fixed point
    const EnvelopeWalk env(v.envelope, v.duration, rate);
    const float gain = v.volume * scale * oscScale;
    std::uint32_t phase = 0, twinPhase = 0;
    float block[kBlock];
    for (std::size_t first = 0; first < count; first += kBlock) {
        const int n = static_cast<int>(std::min<std::size_t>(kBlock, count - first));
        double step = periods;
        if (vibrato) {
            // Vibrato is sampled at the start of the block. Its depth grows linearly from 0 during
            // the delay, and dividing semitones by 12 gives octaves for exp2: a peak of 1 semitone
            // multiplies the pitch by about 1.0595.
            const double time = static_cast<double>(first) / rate;
            double depth = v.vibratoSemitones;
            if (v.vibratoDelay > 0.0f && time < v.vibratoDelay) depth *= time / v.vibratoDelay;
            step *= std::exp2(depth * std::sin(kTwoPi * v.vibratoHz * time) / 12.0);
        }
        // This read overwrites the block, so it has to come before the twin's adding read. At 440
        // Hz and a rate of 48000 the step is 39370533 of the 2^32 units in a period.
        ReadTable<false>(t, phase, static_cast<std::uint32_t>(step * kOne), block, n);
        if (hasTwin)
            ReadTable<true>(t, twinPhase, static_cast<std::uint32_t>(step * twinRatio * kOne), block, n);
        env.Apply(block, n, first);
        float* dst = out + first;
        for (int i = 0; i < n; ++i) dst[i] += block[i] * gain;
    }
}

}  // namespace

// Whether one stored period can stand for the whole voice: noise never repeats, and a moving pitch
// or filter would change the harmonics. An end value of 0 or less means no sweep. Vibrato is
// allowed, since AddFromTable varies the reading speed.
bool SoundSynth::HasSteadyPeriod(const SynthVoice& v) {
    return v.wave != Waveform::Noise && (v.endFrequency <= 0.0f || v.endFrequency == v.frequency) &&
           (v.filter == FilterMode::None || v.filterEndHz <= 0.0f || v.filterEndHz == v.filterHz);
}

SynthWavetable SoundSynth::MakeWavetable(const SynthVoice& v, int rate) {
    SynthWavetable table;
    // An empty table is the answer for voices that cannot be baked or are invalid; AddVoice then
    // falls back to the sample loop.
    if (!HasSteadyPeriod(v) || !ValidateVoice(v, rate).empty()) return table;
    constexpr int n = SynthWavetable::kSize;
    // Each harmonic k of the waveform as c e^(2 pi i k p), read as its real part; up to the
    // highest that stays below half the sample rate (and inside the table).
    const double f = v.frequency;
    // At 440 Hz and a rate of 48000, 23999 / 440 gives 54 harmonics, the highest at 23760 Hz.
    // Leaving out the rest prevents them from folding back as false tones.
    const int top = std::min(n / 2 - 1, static_cast<int>((0.5 * rate - 1.0) / f));
    std::vector<Complex> spectrum(n, 0.0);
    double dc = 0.0;
    for (int k = 1; k <= top; ++k) {
        Complex c = 0.0;
        switch (v.wave) {
            case Waveform::Sine:
                c = k == 1 ? Complex(0.0, -1.0) : 0.0;
                break;  // sin = Re(-i e^(i x))
            case Waveform::Saw:
                c = Complex(0.0, 2.0 / (kPi * k));
                break;  // 2p - 1 = -(2/pi) sum sin/k
            case Waveform::Triangle:
                // Only odd harmonics occur. At p = 0 they sum to -8/pi^2 x pi^2/8 = -1, the same
                // starting point as the oscillator's triangle.
                c = k % 2 ? -8.0 / (kPi * kPi * k * k) : 0.0;
                break;
            case Waveform::Square: {
                // +1 over the duty, -1 after it: a pulse centred on duty / 2.
                const double d = v.duty;
                // The sine sets the strength and the polar factor shifts the pulse so that it
                // begins at phase 0. With duty 0.5 the sine is zero for every even k, leaving the
                // odd harmonics of a symmetric square.
                c = 4.0 / (kPi * k) * std::sin(kPi * k * d) * std::polar(1.0, -kPi * k * d);
                break;
            }
            case Waveform::Noise:
                break;
        }
        // Filtering is a multiplication per harmonic here, so playback from the table needs no
        // filters.
        c *= FilterResponse(v, f * k, rate);
        // Half goes to k and half, conjugated, to its mirror n - k, which makes the transform's
        // result real. Since `top` stays below n / 2, the two never fall on the same entry.
        spectrum[k] += 0.5 * c;
        spectrum[n - k] += 0.5 * std::conj(c);
    }
    // Of these waveforms only the square has a mean other than zero: duty 0.25 gives -0.5. It
    // passes through the filters at 0 Hz, so a high-pass removes it.
    if (v.wave == Waveform::Square) dc = (2.0 * v.duty - 1.0) * std::real(FilterResponse(v, 0.0, rate));
    spectrum[0] = dc;
    InverseFft(spectrum);
    table.samples.resize(n + 1);
    for (int i = 0; i < n; ++i) table.samples[i] = static_cast<float>(spectrum[i].real());
    // Repeats the first sample after the last, so interpolation can cross the end of the period
    // without a wrap test.
    table.samples[n] = table.samples[0];
    return table;
}

void SoundSynth::AddVoice(const SynthVoice& v, int rate, std::uint32_t seed, float scale, float* out,
                          std::size_t room, const SynthWavetable* table) {
    // Start and duration are rounded separately and may together exceed the rounded end of the
    // mix: 10.5 + 10.5 samples become 11 + 11 in a mix of 21. `room` cuts off the excess.
    const std::size_t count = std::min(room, static_cast<std::size_t>(std::lround(v.duration * rate)));
    if (count == 0) return;
    if (table && !table->empty()) {
        AddFromTable(v, rate, scale, out, count, *table);
        return;
    }
    Xorshift noise(seed);
    Oscillator osc, twin;
    // Noise starts on a random value; otherwise it would output 0 until the first phase wrap.
    osc.held = twin.held = noise.Next();
    const bool hasTwin = v.detuneCents > 0.0f && v.wave != Waveform::Noise;
    const double twinRatio = std::exp2(v.detuneCents / 1200.0);
    const float oscScale = hasTwin ? 0.5f : 1.0f;

    // Pitch: an exponential sweep over sweepN samples, as a ratio per sample.
    const double f0 = v.frequency;
    const double f1 = v.endFrequency > 0.0f ? v.endFrequency : v.frequency;
    // Without a sweep time the pitch glides over the whole voice; with one, it reaches the end
    // pitch early and holds it.
    const std::size_t sweepN =
        v.sweepSeconds > 0.0f ? std::max<std::size_t>(1, std::lround(v.sweepSeconds * rate)) : count;
    // sweepN samples have sweepN - 1 steps between them, so the last one lands on f1: from 100 to
    // 400 Hz in 3 samples the ratio is 2, giving 100, 200, 400.
    const double sweepStep = sweepN > 1 ? std::pow(f1 / f0, 1.0 / static_cast<double>(sweepN - 1)) : 1.0;
    double inc = f0 / rate;
    const double endInc = f1 / rate;
    const bool vibrato = v.vibratoHz > 0.0f && v.vibratoSemitones != 0.0f;

    // Filters.
    const float lowK =
        v.lowPassHz > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * v.lowPassHz / rate)) : 1.0f;
    const float highK =
        v.highPassHz > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * v.highPassHz / rate)) : 0.0f;
    float low = 0.0f, highState = 0.0f;
    Svf filter;
    const bool hasFilter = v.filter != FilterMode::None;
    double cutoff = v.filterHz;
    const double cutoffEnd = v.filterEndHz > 0.0f ? v.filterEndHz : v.filterHz;
    const std::size_t filterN = v.filterSweepSeconds > 0.0f
                                    ? std::max<std::size_t>(1, std::lround(v.filterSweepSeconds * rate))
                                    : count;
    // The ratio by which the cutoff moves per block, so it glides evenly in octaves. From 4000 to
    // 1000 Hz over 640 samples, or 20 blocks, it is 0.25^(1/20), about 0.933.
    const double cutoffBlockStep =
        std::pow(cutoffEnd / cutoff,
                 static_cast<double>(kBlock) / static_cast<double>(std::max<std::size_t>(filterN, 1)));
    const bool cutoffMoves = hasFilter && cutoffEnd != cutoff;
    if (hasFilter) filter.Set(cutoff, v.filterQ, rate);
    Svf formants[kMaxFormants];
    // Keeps the index inside the fixed array even if the voice was never validated.
    const std::size_t formantCount = std::min(v.formants.size(), kMaxFormants);
    for (std::size_t f = 0; f < formantCount; ++f) formants[f].Set(v.formants[f].hz, v.formants[f].q, rate);

    const EnvelopeWalk env(v.envelope, v.duration, rate);
    const float gain = v.volume * scale;
    double incs[kBlock];
    float block[kBlock], sum[kBlock];
    for (std::size_t first = 0; first < count; first += kBlock) {
        const int n = static_cast<int>(std::min<std::size_t>(kBlock, count - first));
        double vibratoFactor = 1.0;
        if (vibrato) {
            const double t = static_cast<double>(first) / rate;
            double depth = v.vibratoSemitones;
            if (v.vibratoDelay > 0.0f && t < v.vibratoDelay) depth *= t / v.vibratoDelay;
            vibratoFactor = std::exp2(depth * std::sin(kTwoPi * v.vibratoHz * t) / 12.0);
        }
        // The first block keeps the starting cutoff that was set before the loop. Recomputing only
        // per block spares a tangent per sample.
        if (cutoffMoves && first > 0 && first < filterN) {
            cutoff *= cutoffBlockStep;
            filter.Set(cutoff, v.filterQ, rate);
        }
        for (int i = 0; i < n; ++i) {
            // Vibrato scales only this copy, so the sweep held in `inc` is not disturbed by it.
            incs[i] = inc * vibratoFactor;
            // Once the sweep is over the exact end value is assigned, which drops the rounding
            // error of the repeated multiplications.
            if (first + i + 1 < sweepN)
                inc *= sweepStep;
            else
                inc = endInc;
        }
        // The oscillators add to the block, so what the previous pass left has to be cleared.
        std::fill(block, block + n, 0.0f);
        osc.Run(v.wave, incs, 1.0, v.duty, noise, block, n, oscScale);
        if (hasTwin) twin.Run(v.wave, incs, twinRatio, v.duty, noise, block, n, oscScale);

        // The bands are collected in `sum` because each formant must read the untouched block. The
        // result replaces the dry signal rather than being mixed with it.
        if (formantCount) {
            std::fill(sum, sum + n, 0.0f);
            for (std::size_t f = 0; f < formantCount; ++f)
                formants[f].AddBand(block, sum, n, v.formants[f].gain);
            std::copy(sum, sum + n, block);
        }
        switch (v.filter) {
            case FilterMode::LowPass:
                filter.Run<0>(block, n);
                break;
            case FilterMode::BandPass:
                filter.Run<1>(block, n);
                break;
            case FilterMode::HighPass:
                filter.Run<2>(block, n);
                break;
            case FilterMode::None:
                break;
        }
        // A factor of 1 would pass the signal unchanged, and that is also the value used when the
        // low-pass is off, so the stage is skipped.
        if (lowK < 1.0f)
            for (int i = 0; i < n; ++i) block[i] = low += lowK * (block[i] - low);
        if (highK > 0.0f)
            for (int i = 0; i < n; ++i) {
                // highState follows the slow part of the signal, and taking it away leaves the
                // fast part. It persists across blocks, as `low` does.
                highState += highK * (block[i] - highState);
                block[i] -= highState;
            }
        // Applied after the filters, so their ringing is faded along with the voice.
        env.Apply(block, n, first);
        float* dst = out + first;
        for (int i = 0; i < n; ++i) dst[i] += block[i] * gain;
    }
}

// Returns an empty string for a usable voice, otherwise a message about the first fault found.
// keyOut may be null; it receives the name of the offending field and is left untouched when there
// is no fault.
std::string SoundSynth::ValidateVoice(const SynthVoice& v, int rate, std::string* keyOut) {
    std::string key;
    auto fault = [&](const char* k, std::string text) {
        key = k;
        return text;
    };
    const float nyquist = rate * 0.5f;
    // A noise frequency counts new random values per second, not cycles, so it may go up to one
    // per sample.
    const float maxFrequency = v.wave == Waveform::Noise ? static_cast<float>(rate) : nyquist;
    std::string text;
    if (static_cast<int>(v.wave) < 0 || static_cast<int>(v.wave) > static_cast<int>(Waveform::Noise))
        text = fault("wave", "wave is not a known waveform");
    else if (!Finite(v.start) || v.start < 0.0f)
        text = fault("start", fmt::format("start {} must be 0 or more", v.start));
    else if (!Finite(v.duration) || v.duration <= 0.0f)
        text = fault("duration", fmt::format("duration {} must be above 0", v.duration));
    else if (!Finite(v.frequency) || v.frequency <= 0.0f || v.frequency > maxFrequency)
        text = fault("frequency",
                     fmt::format("frequency {} must lie above 0 and up to {}", v.frequency, maxFrequency));
    else if (!Finite(v.endFrequency) || v.endFrequency < 0.0f || v.endFrequency > maxFrequency)
        text = fault("endFrequency",
                     fmt::format("endFrequency {} must lie in 0..{}", v.endFrequency, maxFrequency));
    else if (!Finite(v.sweepSeconds) || v.sweepSeconds < 0.0f)
        text = fault("sweepSeconds", fmt::format("sweepSeconds {} must be 0 or more", v.sweepSeconds));
    else if (!Finite(v.volume) || v.volume < 0.0f || v.volume > 4.0f)
        text = fault("volume", fmt::format("volume {} must lie in 0..4", v.volume));
    else if (!Finite(v.duty) || v.duty <= 0.0f || v.duty >= 1.0f)
        text = fault("duty", fmt::format("duty {} must lie between 0 and 1", v.duty));
    else if (!Finite(v.detuneCents) || v.detuneCents < 0.0f || v.detuneCents > 100.0f)
        text = fault("detuneCents", fmt::format("detuneCents {} must lie in 0..100", v.detuneCents));
    else if (v.detuneCents > 0.0f && v.wave == Waveform::Noise)
        text = fault("detuneCents", "detuneCents needs a tone; noise has no pitch to detune");
    else if (!Finite(v.vibratoHz) || v.vibratoHz < 0.0f || v.vibratoHz > 100.0f)
        text = fault("vibratoHz", fmt::format("vibratoHz {} must lie in 0..100", v.vibratoHz));
    else if (!Finite(v.vibratoSemitones) || std::fabs(v.vibratoSemitones) > 12.0f)
        text = fault("vibratoSemitones",
                     fmt::format("vibratoSemitones {} must lie in -12..12", v.vibratoSemitones));
    else if (!Finite(v.vibratoDelay) || v.vibratoDelay < 0.0f)
        text = fault("vibratoDelay", fmt::format("vibratoDelay {} must be 0 or more", v.vibratoDelay));
    else if (!Finite(v.lowPassHz) || v.lowPassHz < 0.0f || v.lowPassHz > nyquist)
        text = fault("lowPassHz", fmt::format("lowPassHz {} must lie in 0..{}", v.lowPassHz, nyquist));
    else if (!Finite(v.highPassHz) || v.highPassHz < 0.0f || v.highPassHz > nyquist)
        text = fault("highPassHz", fmt::format("highPassHz {} must lie in 0..{}", v.highPassHz, nyquist));
    else if (static_cast<int>(v.filter) < 0 ||
             static_cast<int>(v.filter) > static_cast<int>(FilterMode::HighPass))
        text = fault("filter", "filter is not a known filter");
    else if (!Finite(v.filterHz) || v.filterHz <= 0.0f || v.filterHz > nyquist)
        text =
            fault("filterHz", fmt::format("filterHz {} must lie above 0 and up to {}", v.filterHz, nyquist));
    else if (!Finite(v.filterEndHz) || v.filterEndHz < 0.0f || v.filterEndHz > nyquist)
        text = fault("filterEndHz", fmt::format("filterEndHz {} must lie in 0..{}", v.filterEndHz, nyquist));
    else if (!Finite(v.filterSweepSeconds) || v.filterSweepSeconds < 0.0f)
        text = fault("filterSweepSeconds",
                     fmt::format("filterSweepSeconds {} must be 0 or more", v.filterSweepSeconds));
    else if (!Finite(v.filterQ) || v.filterQ < 0.5f || v.filterQ > 20.0f)
        text = fault("filterQ", fmt::format("filterQ {} must lie in 0.5..20", v.filterQ));
    else if (v.formants.size() > kMaxFormants)
        text = fault("formants",
                     fmt::format("formants holds {} bands; at most {}", v.formants.size(), kMaxFormants));
    if (!text.empty()) {
        if (keyOut) *keyOut = key;
        return text;
    }
    // Reached only when the chain above found no fault, so the number of formants is already
    // within bounds.
    for (std::size_t f = 0; f < v.formants.size(); ++f) {
        const SynthFormant& b = v.formants[f];
        if (!Finite(b.hz) || b.hz <= 0.0f || b.hz >= nyquist)
            text = fmt::format("formants[{}] hz {} must lie between 0 and {}", f, b.hz, nyquist);
        else if (!Finite(b.q) || b.q < 0.5f || b.q > 30.0f)
            text = fmt::format("formants[{}] q {} must lie in 0.5..30", f, b.q);
        else if (!Finite(b.gain) || b.gain < 0.0f || b.gain > 4.0f)
            text = fmt::format("formants[{}] gain {} must lie in 0..4", f, b.gain);
        if (!text.empty()) {
            // Names the entry by its index, as in formants/2, while the message says which of its
            // values is wrong.
            if (keyOut) *keyOut = fmt::format("formants/{}", f);
            return text;
        }
    }
    const SynthEnvelope& e = v.envelope;
    for (auto [name, value] : {std::pair{"attack", e.attack}, {"decay", e.decay}, {"release", e.release}})
        if (!Finite(value) || value < 0.0f) {
            if (keyOut) *keyOut = name;
            return fmt::format("{} {} must be 0 or more", name, value);
        }
    if (!Finite(e.sustain) || e.sustain < 0.0f || e.sustain > 1.0f) {
        if (keyOut) *keyOut = "sustain";
        return fmt::format("sustain {} must lie in 0..1", e.sustain);
    }
    if (e.curve < 1 || e.curve > 4) {
        if (keyOut) *keyOut = "curve";
        return fmt::format("curve {} must be 1, 2, 3 or 4", e.curve);
    }
    return {};
}

// Converts decibels to a linear factor: -20 gives 0.1, and 0 gives 1, which leaves the music as it
// is.
float SoundRecipe::MusicDuck() const {
    return duckMusicDb < 0.0f ? std::pow(10.0f, duckMusicDb / 20.0f) : 1.0f;
}

std::string SoundSynth::Validate(const SoundRecipe& r) {
    // The rate is checked before the voices because their frequency limits are derived from it.
    if (r.sampleRate < 8000 || r.sampleRate > 96000)
        return fmt::format("sampleRate {} must lie in 8000..96000", r.sampleRate);
    if (!Finite(r.gain) || r.gain < 0.0f || r.gain > 4.0f)
        return fmt::format("gain {} must lie in 0..4", r.gain);
    if (!Finite(r.duckMusicDb) || r.duckMusicDb < -40.0f || r.duckMusicDb > 0.0f)
        return fmt::format("duckMusicDb {} must lie in -40..0", r.duckMusicDb);
    if (r.voices.empty()) return "voices must hold at least one voice";
    for (std::size_t i = 0; i < r.voices.size(); ++i) {
        const SynthVoice& v = r.voices[i];
        const std::string at = fmt::format("voices[{}].", i);
        if (std::string fault = ValidateVoice(v, r.sampleRate); !fault.empty()) return at + fault;
        // The limit applies to where the voice ends, so a short voice with a late start can break
        // it too. This bounds the size of the mix buffer.
        if (v.start + v.duration > kMaxSeconds)
            return at + fmt::format("duration {} ends the sound at {} s, past the longest of {} s",
                                    v.duration, v.start + v.duration, kMaxSeconds);
    }
    return {};
}

std::vector<float> SoundSynth::RenderFloat(const SoundRecipe& r) {
    // Throws before anything is allocated for the mix, so the code below can rely on checked
    // values.
    if (std::string fault = Validate(r); !fault.empty())
        throw std::invalid_argument("sound recipe: " + fault);
    float end = 0.0f;
    for (const SynthVoice& v : r.voices) end = std::max(end, v.start + v.duration);
    // The latest end among the voices sets the length. At least one sample is kept, since a very
    // short sound could round to none.
    std::vector<float> mix(static_cast<std::size_t>(std::max(1L, std::lround(end * r.sampleRate))), 0.0f);
    for (std::size_t i = 0; i < r.voices.size(); ++i) {
        const SynthVoice& v = r.voices[i];
        // Clamped so that a start rounded up past the end yields an empty range instead of a
        // pointer beyond the buffer.
        const std::size_t first = std::min<std::size_t>(mix.size(), std::lround(v.start * r.sampleRate));
        // Each voice gets its own seed, so two noise voices in a recipe do not play the same
        // sequence, while the same recipe repeats exactly. The unsigned sum may wrap.
        AddVoice(v, r.sampleRate, r.seed + static_cast<std::uint32_t>(i) * 7919u, r.gain, mix.data() + first,
                 mix.size() - first);
    }
    return mix;
}

std::vector<std::int16_t> SoundSynth::Render(const SoundRecipe& r) {
    const std::vector<float> mix = RenderFloat(r);
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Voices are summed and gains go up to 4, so the mix can leave -1..1; without the clamp
        // the conversion to 16 bits would overflow. Full scale is 32767 either way, so -32768 is
        // not produced.
        const float s = std::clamp(mix[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

void SoundSynth::RenderInto(AudioSystem& audio, const std::string& name, const SoundRecipe& recipe) {
    // Rendering finishes before the call is made, so a recipe that fails validation throws and
    // registers nothing.
    audio.RegisterClip(name, Render(recipe), recipe.sampleRate, recipe.MusicDuck());
}

// Only fills in a recipe with a single voice; the arguments are not checked until it is rendered.
// An endFrequency of 0 keeps the pitch constant.
SoundRecipe SoundSynth::Tone(Waveform wave, float frequency, float seconds, float endFrequency) {
    SoundRecipe r;
    SynthVoice v;
    v.wave = wave;
    v.frequency = frequency;
    v.endFrequency = endFrequency;
    v.duration = seconds;
    r.voices.push_back(v);
    return r;
}

SoundRecipe SoundSynth::NoiseBurst(float seconds, float lowPassHz) {
    SoundRecipe r;
    SynthVoice v;
    v.wave = Waveform::Noise;
    // One new random value per sample, the fastest setting, which gives a flat spectrum for the
    // low-pass to shape.
    v.frequency = static_cast<float>(r.sampleRate);
    v.duration = seconds;
    v.lowPassHz = lowPassHz;
    // The timed stages add up to 0.002 + 0.9 x seconds, which fits from 0.02 s upwards; for a
    // shorter burst EnvelopeWalk scales them down.
    v.envelope = {0.002f, seconds * 0.3f, 0.4f, seconds * 0.6f};
    r.voices.push_back(v);
    return r;
}

}  // namespace engine
