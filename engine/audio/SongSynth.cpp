#include "engine/audio/SongSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/audio/SongMath.h"

namespace engine {

namespace {

// Below this the finished mix carries no sound, only offset: the high-pass takes it out.
constexpr float kDcBlockHz = 10.0f;

using songmath::Divides;
using songmath::kEpsilon;
using songmath::PitchHz;
using songmath::ReleaseText;

bool Finite(float v) { return std::isfinite(v); }

// Small, fast and the same on every platform (the humanizer's draws).
struct Xorshift {
    std::uint32_t s;
    explicit Xorshift(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1 .. 1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

double SectionBeats(const SongRecipe& song, const SongSection& s) {
    return static_cast<double>(s.bars) * song.beatsPerBar;
}

}  // namespace

double SongRecipe::Seconds() const {
    double beats = 0.0;
    for (int s : form)
        if (s >= 0 && s < static_cast<int>(sections.size())) beats += SectionBeats(*this, sections[s]);
    return bpm > 0.0f ? beats * 60.0 / bpm : 0.0;
}

std::string SongSynth::Validate(const SongRecipe& song) {
    if (song.sampleRate < 8000 || song.sampleRate > 96000)
        return fmt::format("sampleRate {} must lie in 8000..96000", song.sampleRate);
    if (!Finite(song.bpm) || song.bpm < 20.0f || song.bpm > 400.0f)
        return fmt::format("bpm {} must lie in 20..400", song.bpm);
    if (song.beatsPerBar < 1 || song.beatsPerBar > 16)
        return fmt::format("beatsPerBar {} must lie in 1..16", song.beatsPerBar);
    if (!Finite(song.swing) || song.swing < 0.0f || song.swing > 0.5f)
        return fmt::format("swing {} must lie in 0..0.5", song.swing);
    if (!Finite(song.swingUnit) || song.swingUnit <= 0.0f || song.swingUnit > 4.0f)
        return fmt::format("swingUnit {} must lie above 0 and up to 4", song.swingUnit);
    if (!Finite(song.gain) || song.gain < 0.0f || song.gain > 4.0f)
        return fmt::format("gain {} must lie in 0..4", song.gain);
    if (!Finite(song.humanize) || song.humanize < 0.0f || song.humanize > 0.5f)
        return fmt::format("humanize {} must lie in 0..0.5", song.humanize);
    const SongEcho& e = song.echo;
    if (!Finite(e.beats) || e.beats <= 0.0f || e.beats > 8.0f)
        return fmt::format("echo.beats {} must lie above 0 and up to 8", e.beats);
    if (!Finite(e.feedback) || e.feedback < 0.0f || e.feedback > 0.95f)
        return fmt::format("echo.feedback {} must lie in 0..0.95", e.feedback);
    if (!Finite(e.lowPassHz) || e.lowPassHz <= 0.0f || e.lowPassHz > song.sampleRate * 0.5f)
        return fmt::format("echo.lowPassHz {} must lie above 0 and up to {}", e.lowPassHz,
                           song.sampleRate * 0.5f);
    if (!Finite(e.level) || e.level < 0.0f || e.level > 2.0f)
        return fmt::format("echo.level {} must lie in 0..2", e.level);

    for (std::size_t i = 0; i < song.instruments.size(); ++i) {
        const SongInstrument& in = song.instruments[i];
        if (std::string f = SoundSynth::ValidateVoice(in.voice, song.sampleRate); !f.empty())
            return fmt::format("instruments[{}].{}", i, f);
        if (in.voice.envelope.release > kMaxReleaseSeconds)
            return fmt::format("instruments[{}].{} must be at most {} s", i, ReleaseText(in.voice),
                               kMaxReleaseSeconds);
        if (!Finite(in.echo) || in.echo < 0.0f || in.echo > 1.0f)
            return fmt::format("instruments[{}].echo {} must lie in 0..1", i, in.echo);
    }
    for (std::size_t i = 0; i < song.drums.size(); ++i) {
        const SongDrum& d = song.drums[i];
        if (d.voices.empty()) return fmt::format("drums[{}].voices must hold at least one voice", i);
        for (std::size_t v = 0; v < d.voices.size(); ++v) {
            if (std::string f = SoundSynth::ValidateVoice(d.voices[v], song.sampleRate); !f.empty())
                return fmt::format("drums[{}].voices[{}].{}", i, v, f);
            if (d.voices[v].start + d.voices[v].duration > kMaxDrumSeconds)
                return fmt::format("drums[{}].voices[{}] ends past {} s", i, v, kMaxDrumSeconds);
        }
        if (!Finite(d.volume) || d.volume < 0.0f || d.volume > 4.0f)
            return fmt::format("drums[{}].volume {} must lie in 0..4", i, d.volume);
        if (!Finite(d.echo) || d.echo < 0.0f || d.echo > 1.0f)
            return fmt::format("drums[{}].echo {} must lie in 0..1", i, d.echo);
    }
    for (std::size_t i = 0; i < song.patterns.size(); ++i) {
        const SongPattern& p = song.patterns[i];
        if (!p.drums && (p.instrument < 0 || p.instrument >= static_cast<int>(song.instruments.size())))
            return fmt::format("patterns[{}].instrument {} is not an instrument", i, p.instrument);
        if (!(p.beats > 0.0)) return fmt::format("patterns[{}] must last more than 0 beats", i);
        for (const SongNote& n : p.notes) {
            if (!(n.beat >= 0.0) || !(n.beats > 0.0) || n.beat + n.beats > p.beats + kEpsilon)
                return fmt::format("patterns[{}] has a note outside its {} beats", i, p.beats);
            if (!Finite(n.velocity) || n.velocity < 0.0f || n.velocity > 1.0f)
                return fmt::format("patterns[{}] has a velocity {} outside 0..1", i, n.velocity);
            if (p.drums && (n.pitch < 0 || n.pitch >= static_cast<int>(song.drums.size())))
                return fmt::format("patterns[{}] plays drum {}, which is not a drum", i, n.pitch);
            if (!p.drums && (n.pitch < 0 || n.pitch > 127 || PitchHz(n.pitch) >= song.sampleRate * 0.5))
                return fmt::format("patterns[{}] plays key {}, out of range", i, n.pitch);
        }
    }
    for (std::size_t i = 0; i < song.sections.size(); ++i) {
        const SongSection& s = song.sections[i];
        if (s.bars < 1 || s.bars > 256)
            return fmt::format("sections[{}].bars {} must lie in 1..256", i, s.bars);
        if (s.patterns.empty()) return fmt::format("sections[{}] plays no pattern", i);
        for (int p : s.patterns) {
            if (p < 0 || p >= static_cast<int>(song.patterns.size()))
                return fmt::format("sections[{}] plays pattern {}, which is not a pattern", i, p);
            if (!Divides(song.patterns[p].beats, SectionBeats(song, s)))
                return fmt::format(
                    "sections[{}]: pattern {} lasts {} beats, which does not fill its {} beats", i, p,
                    song.patterns[p].beats, SectionBeats(song, s));
        }
    }
    if (song.form.empty()) return "form must name at least one section";
    for (int s : song.form)
        if (s < 0 || s >= static_cast<int>(song.sections.size()))
            return fmt::format("form names section {}, which is not a section", s);
    if (song.Seconds() > kMaxSeconds)
        return fmt::format("the song lasts {:.1f} s, past the longest of {} s", song.Seconds(), kMaxSeconds);
    return {};
}

// ---- rendering ----

namespace {

// Where a beat is heard once the swing has moved it.
double Swung(const SongRecipe& song, double beat) {
    if (song.swing <= 0.0f) return beat;
    const double units = beat / song.swingUnit;
    const double whole = std::round(units);
    if (std::fabs(units - whole) > kEpsilon) return beat;
    const long long n = static_cast<long long>(whole);
    return n % 2 != 0 ? beat + song.swing * song.swingUnit : beat;
}

// A mono buffer of one synthesised note or hit.
using Sound = std::vector<float>;

// The notes and hits heard in a song, each synthesised once.
class SoundCache {
public:
    SoundCache(const SongRecipe& song) : song_(song) {}

    const Sound& Note(int instrument, int pitch, std::size_t samples) {
        const std::uint64_t key = (static_cast<std::uint64_t>(instrument) << 40) |
                                  (static_cast<std::uint64_t>(pitch) << 32) |
                                  static_cast<std::uint64_t>(samples);
        auto [it, fresh] = notes_.try_emplace(key);
        if (fresh) {
            SynthVoice v = song_.instruments[instrument].voice;
            const int rate = song_.sampleRate;
            v.start = 0.0f;
            v.frequency = static_cast<float>(PitchHz(pitch));
            v.endFrequency = 0.0f;
            v.duration = static_cast<float>(samples) / rate + v.envelope.release;
            it->second.assign(static_cast<std::size_t>(std::lround(v.duration * rate)) + 1, 0.0f);
            // A steady instrument reads each pitch from a wavetable made once.
            const SynthWavetable* table = nullptr;
            if (SoundSynth::HasSteadyPeriod(v)) {
                auto [t, made] = tables_.try_emplace(key >> 32);
                if (made) t->second = SoundSynth::MakeWavetable(v, rate);
                table = &t->second;
            }
            SoundSynth::AddVoice(v, rate, song_.seed + static_cast<std::uint32_t>(pitch) * 131u, 1.0f,
                                 it->second.data(), it->second.size(), table);
        }
        return it->second;
    }

    const Sound& Drum(int drum) {
        auto [it, fresh] = drums_.try_emplace(drum);
        if (fresh) {
            const SongDrum& d = song_.drums[drum];
            const int rate = song_.sampleRate;
            float end = 0.0f;
            for (const SynthVoice& v : d.voices) end = std::max(end, v.start + v.duration);
            it->second.assign(static_cast<std::size_t>(std::lround(end * rate)) + 1, 0.0f);
            for (std::size_t i = 0; i < d.voices.size(); ++i) {
                const std::size_t first =
                    std::min<std::size_t>(it->second.size(), std::lround(d.voices[i].start * rate));
                SoundSynth::AddVoice(
                    d.voices[i], rate,
                    song_.seed * 2654435761u + static_cast<std::uint32_t>(drum * 17 + i) * 7919u, d.volume,
                    it->second.data() + first, it->second.size() - first);
            }
        }
        return it->second;
    }

private:
    const SongRecipe& song_;
    std::unordered_map<std::uint64_t, Sound> notes_;
    std::unordered_map<std::uint64_t, SynthWavetable> tables_;  // by instrument and pitch
    std::map<int, Sound> drums_;
};

// out[i] += scale * in[i].
void MixIn(const float* __restrict in, float scale, float* __restrict out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] += scale * in[i];
}

// Folds everything past `loop` samples back onto the start, round and round.
// Takes out what lies below `hz` (an offset and its slow drift: lopsided waves such as narrow
// squares leave one) with a one-pole high-pass, circularly: the filter first runs over the
// loop's last half second, so that it enters the loop as it leaves it and the seam stays clean.
void CircularHighPass(std::vector<float>& x, int rate, float hz) {
    const std::size_t n = x.size();
    if (n < 2) return;
    const float a = 1.0f / (1.0f + 2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
    const std::size_t warm = std::min(n - 1, static_cast<std::size_t>(rate / 2));
    float in = x[n - warm - 1], out = 0.0f;
    for (std::size_t i = n - warm; i < n; ++i) {
        out = a * (out + x[i] - in);
        in = x[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float now = x[i];
        out = a * (out + now - in);
        in = now;
        x[i] = out;
    }
}

void Fold(std::vector<float>& buffer, std::size_t loop) {
    for (std::size_t i = loop; i < buffer.size(); ++i) buffer[i % loop] += buffer[i];
    buffer.resize(loop);
}

// out[i] = in[i] + a (back[i] + back[i + 2]) + b back[i + 1], where nothing read overlaps `out`.
void EchoStep(float* __restrict out, const float* __restrict in, const float* __restrict back, std::size_t m,
              float a, float b) {
    for (std::size_t i = 0; i < m; ++i) out[i] = in[i] + a * (back[i] + back[i + 2]) + b * back[i + 1];
}

// A feedback echo over a circular buffer, in place: each repeat comes `delay` samples after the
// last, `feedback` as loud and a little darker (the send is low-passed once on the way in, and
// every turn of the loop smooths it over three samples, which keeps the inner loop free of a
// running filter state so it vectorises). Enough turns round the loop are taken for the repeats
// from its end to die away at its start.
void CircularEcho(std::vector<float>& send, std::size_t delay, const SongEcho& e, int rate) {
    const std::size_t n = send.size();
    if (n < 3) return;
    const float k = static_cast<float>(1.0 - std::exp(-6.283185307179586 * e.lowPassHz / rate));
    float low = 0.0f;
    // Warmed up on the loop's last second, so its start carries on from its end.
    for (std::size_t i = n - std::min<std::size_t>(n, rate); i < n; ++i) low += k * (send[i] - low);
    for (std::size_t i = 0; i < n; ++i) send[i] = low += k * (send[i] - low);

    // out[i] = y[i] + fb * smooth(out[i - delay]) circularly, where y, the send heard one delay
    // later, is read straight from `send`: y[i] = send[i - delay].
    const std::size_t d = delay % n;
    std::vector<float> out(n);
    std::copy(send.begin(), send.end() - d, out.begin() + d);
    std::copy(send.end() - d, send.end(), out.begin());
    if (e.feedback <= 0.0f || d < 2) {
        send.swap(out);
        return;
    }
    const double repeatsPerLoop = static_cast<double>(n) / static_cast<double>(d);
    const int turns = std::clamp(
        1 + static_cast<int>(std::ceil(std::log(1e-4) / std::log(e.feedback) / repeatsPerLoop)), 2, 16);
    const float a = 0.25f * e.feedback, b = 0.5f * e.feedback;
    float* o = out.data();
    const float* y = send.data();
    for (int t = 0; t < turns; ++t) {
        // The first `d` samples read the loop's end; the rest read `d` back, where nothing they
        // read is written by the same step (so it vectorises).
        for (std::size_t i = 0; i <= d && i < n; ++i) {
            const std::size_t back = i >= d ? i - d : i + n - d;
            const std::size_t before = back == 0 ? n - 1 : back - 1;
            const std::size_t after = back + 1 == n ? 0 : back + 1;
            o[i] = y[back] + a * (o[before] + o[after]) + b * o[back];
        }
        for (std::size_t i = d + 1; i < n; i += d - 1) {
            const std::size_t m = std::min(d - 1, n - i);
            EchoStep(o + i, y + i - d, o + i - d - 1, m, a, b);
        }
    }
    send.swap(out);
}

// Above `knee` the signal bends smoothly towards full scale instead of clipping.
inline float SoftClip(float x) {
    constexpr float knee = 0.8f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float over = (a - knee) / (1.0f - knee);
    const float bent = knee + (1.0f - knee) * over / (1.0f + over);
    return x < 0.0f ? -bent : bent;
}

}  // namespace

std::vector<float> SongSynth::RenderFloat(const SongRecipe& song) {
    if (std::string fault = Validate(song); !fault.empty()) throw std::invalid_argument("song: " + fault);
    const double samplesPerBeat = 60.0 / song.bpm * song.sampleRate;
    auto at = [&](double beat) { return static_cast<std::size_t>(std::llround(beat * samplesPerBeat)); };

    double totalBeats = 0.0;
    for (int s : song.form) totalBeats += SectionBeats(song, song.sections[s]);
    const std::size_t loop = std::max<std::size_t>(1, at(totalBeats));

    // Every event of the form, in order: where it starts, what it is.
    struct Event {
        std::size_t start;
        const Sound* sound;
        float scale;
        float echo;
    };
    SoundCache cache(song);
    std::vector<Event> events;
    std::size_t tail = 0;
    Xorshift human(song.seed ^ 0x5bd1e995u);
    double sectionStart = 0.0;
    for (int s : song.form) {
        const SongSection& section = song.sections[s];
        const double beats = SectionBeats(song, section);
        for (int p : section.patterns) {
            const SongPattern& pattern = song.patterns[p];
            const int repeats = static_cast<int>(std::lround(beats / pattern.beats));
            for (int r = 0; r < repeats; ++r) {
                const double origin = sectionStart + r * pattern.beats;
                for (const SongNote& n : pattern.notes) {
                    const std::size_t start = at(Swung(song, origin + n.beat));
                    float velocity = n.velocity;
                    if (song.humanize > 0.0f)
                        velocity = std::clamp(velocity * (1.0f + song.humanize * human.Next()), 0.0f, 1.0f);
                    if (pattern.drums) {
                        const Sound& hit = cache.Drum(n.pitch);
                        events.push_back({start, &hit, velocity, song.drums[n.pitch].echo});
                        tail = std::max(tail, hit.size());
                    } else {
                        const std::size_t end = at(Swung(song, origin + n.beat + n.beats));
                        const Sound& note =
                            cache.Note(pattern.instrument, n.pitch, std::max<std::size_t>(1, end - start));
                        events.push_back({start, &note, velocity, song.instruments[pattern.instrument].echo});
                        tail = std::max(tail, note.size());
                    }
                }
            }
        }
        sectionStart += beats;
    }

    // Mix with room for the longest tail past the end, then fold the tails onto the start.
    std::vector<float> dry(loop + tail + 1, 0.0f), send;
    bool anyEcho = false;
    for (const Event& e : events) anyEcho |= e.echo > 0.0f;
    if (anyEcho && song.echo.level > 0.0f) send.assign(dry.size(), 0.0f);
    // A stretch of the output at a time, with every event that sounds in it, so that the stretch
    // stays in the cache while the events' sounds stream through.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
    constexpr std::size_t kStretch = 4096;
    std::vector<const Event*> active;
    std::size_t next = 0;
    for (std::size_t from = 0; from < dry.size(); from += kStretch) {
        const std::size_t to = std::min(dry.size(), from + kStretch);
        while (next < events.size() && events[next].start < to) active.push_back(&events[next++]);
        for (std::size_t a = 0; a < active.size();) {
            const Event& e = *active[a];
            const std::size_t end = std::min(to, e.start + e.sound->size());
            const std::size_t begin = std::max(from, e.start);
            if (begin < end) {
                MixIn(e.sound->data() + (begin - e.start), e.scale, dry.data() + begin, end - begin);
                if (!send.empty() && e.echo > 0.0f)
                    MixIn(e.sound->data() + (begin - e.start), e.scale * e.echo, send.data() + begin,
                          end - begin);
            }
            if (e.start + e.sound->size() <= to) {
                active[a] = active.back();
                active.pop_back();
            } else {
                ++a;
            }
        }
    }
    Fold(dry, loop);
    if (!send.empty()) {
        Fold(send, loop);
        const std::size_t delay = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::llround(song.echo.beats * samplesPerBeat)));
        CircularEcho(send, delay, song.echo, song.sampleRate);
        const float level = song.echo.level;
        for (std::size_t i = 0; i < loop; ++i) dry[i] += level * send[i];
    }
    CircularHighPass(dry, song.sampleRate, kDcBlockHz);
    for (float& x : dry) x = SoftClip(x * song.gain);
    return dry;
}

std::vector<std::int16_t> SongSynth::Render(const SongRecipe& song) {
    const std::vector<float> mix = RenderFloat(song);
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Rounds to nearest: shifted to positive, truncated, shifted back.
        const float x = std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f + 32768.5f;
        out[i] = static_cast<std::int16_t>(static_cast<int>(x) - 32768);
    }
    return out;
}

void SongSynth::RenderInto(AudioSystem& audio, const std::string& name, const SongRecipe& song) {
    audio.RegisterClip(name, Render(song), song.sampleRate);
}

}  // namespace engine
