#include "engine/audio/SongSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/audio/Audio.h"

namespace engine {

namespace {

constexpr double kEpsilon = 1e-6;

bool Finite(float v) { return std::isfinite(v); }

double PitchHz(int key) { return 440.0 * std::exp2((key - 69) / 12.0); }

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

// True when `a` is a whole multiple of `b`.
bool Divides(double b, double a) {
    if (b <= 0.0) return false;
    const double n = a / b;
    return std::fabs(n - std::round(n)) < kEpsilon * std::max(1.0, n) && std::round(n) >= 1.0;
}

std::string ReleaseText(const SynthVoice& v) { return fmt::format("release {}", v.envelope.release); }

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
                    MixIn(e.sound->data() + (begin - e.start), e.scale * e.echo, send.data() + begin, end - begin);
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

// ---- the data form ----

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& path, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}: {}", where, path, what));
}

float Number(const nlohmann::json& j, const std::string& where, const std::string& path) {
    if (!j.is_number()) Fail(where, path, "must be a number");
    return j.get<float>();
}

int Whole(const nlohmann::json& j, const std::string& where, const std::string& path) {
    if (!j.is_number_integer()) Fail(where, path, "must be a whole number");
    return j.get<int>();
}

void OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& where,
              const std::string& path, const char* what) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (!known) Fail(where, path + "/" + it.key(), fmt::format("is not a key of {}", what));
    }
}

void CheckName(const std::string& name, const std::string& where, const std::string& path) {
    const bool ok = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '\'';
    });
    if (!ok) Fail(where, path, fmt::format("\"{}\" is not a name: use letters, digits, _, - or '", name));
}

// A text, or a list of texts read one after the other (a long line split for reading).
std::string Lines(const nlohmann::json& j, const std::string& where, const std::string& path,
                  const char* what) {
    if (j.is_string()) return j.get<std::string>();
    std::string text;
    if (j.is_array() && !j.empty()) {
        for (const nlohmann::json& line : j) {
            if (!line.is_string())
                Fail(where, path, fmt::format("must be {}, or a list of such lines", what));
            text += line.get<std::string>() + " ";
        }
        return text;
    }
    Fail(where, path, fmt::format("must be {}, or a list of such lines", what));
}

// A length: "1", "0.5", ".5" or "1/3".
bool ParseBeats(const std::string& text, double& out) {
    if (text.empty()) return false;
    const std::size_t slash = text.find('/');
    try {
        std::size_t used = 0;
        if (slash == std::string::npos) {
            out = std::stod(text, &used);
            return used == text.size() && std::isfinite(out) && out > 0.0;
        }
        const std::string top = text.substr(0, slash), bottom = text.substr(slash + 1);
        std::size_t a = 0, b = 0;
        const double n = std::stod(top, &a), d = std::stod(bottom, &b);
        out = n / d;
        return a == top.size() && b == bottom.size() && d > 0.0 && std::isfinite(out) && out > 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

// Checks a bar line at `beat`.
void BarLine(double beat, int beatsPerBar, const std::string& where, const std::string& path,
             const std::string& context) {
    if (!Divides(beatsPerBar, beat) && beat > kEpsilon)
        Fail(where, path,
             fmt::format("{}: the bar line falls at beat {}, not at the end of a bar of {} beats", context,
                         beat, beatsPerBar));
    if (beat <= kEpsilon) Fail(where, path, fmt::format("{}: a bar line before any note", context));
}

SongPattern ReadNotes(const std::string& text, int beatsPerBar, int sampleRate, const std::string& where,
                      const std::string& path) {
    SongPattern p;
    double beat = 0.0, length = 1.0;
    std::size_t pos = 0;
    int index = 0;
    while (pos < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[pos]))) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string token = text.substr(pos, end - pos);
        pos = end;
        ++index;
        const std::string context = fmt::format("token {} \"{}\"", index, token);
        if (token == "|") {
            BarLine(beat, beatsPerBar, where, path, context);
            continue;
        }
        std::string body = token;
        float velocity = 1.0f;
        if (const std::size_t atSign = body.find('@'); atSign != std::string::npos) {
            double v = 0.0;
            const std::string vt = body.substr(atSign + 1);
            std::size_t used = 0;
            try {
                v = std::stod(vt, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (vt.empty() || used != vt.size() || !(v >= 0.0 && v <= 1.0))
                Fail(where, path, context + ": the velocity after @ must be a number in 0..1");
            velocity = static_cast<float>(v);
            body = body.substr(0, atSign);
        }
        if (const std::size_t colon = body.find(':'); colon != std::string::npos) {
            if (!ParseBeats(body.substr(colon + 1), length))
                Fail(where, path,
                     context + ": the length after : must be a number of beats above 0, like 1, .5 or 1/3");
            body = body.substr(0, colon);
        }
        if (body != "r") {
            std::size_t from = 0;
            while (from <= body.size()) {
                std::size_t plus = body.find('+', from);
                if (plus == std::string::npos) plus = body.size();
                const std::string name = body.substr(from, plus - from);
                const int key = SongSynth::ParsePitch(name);
                if (key < 0)
                    Fail(where, path,
                         fmt::format("{}: \"{}\" is not a note like C4, F#3 or Bb5 (or r)", context, name));
                if (PitchHz(key) >= sampleRate * 0.5)
                    Fail(where, path, fmt::format("{}: {} is too high for the sample rate", context, name));
                p.notes.push_back({beat, length, key, velocity});
                from = plus + 1;
            }
        }
        beat += length;
    }
    if (p.notes.empty() && beat <= 0.0) Fail(where, path, "holds no notes");
    p.beats = beat;
    return p;
}

SongPattern ReadSteps(const nlohmann::json& rows, int grid, int beatsPerBar,
                      const std::vector<SongDrum>& drums, const std::string& where, const std::string& path) {
    if (!rows.is_object() || rows.empty()) Fail(where, path, "must map drum names to rows of steps");
    SongPattern p;
    p.drums = true;
    std::size_t steps = 0;
    bool first = true;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const std::string rp = path + "/" + it.key();
        int drum = -1;
        for (std::size_t d = 0; d < drums.size(); ++d)
            if (drums[d].name == it.key()) drum = static_cast<int>(d);
        if (drum < 0) Fail(where, rp, fmt::format("\"{}\" is not one of the song's drums", it.key()));
        const std::string row = Lines(*it, where, rp, "a row of steps like \"X...x...\"");
        std::size_t step = 0;
        for (char c : row) {
            float velocity = -1.0f;
            if (c == ' ') continue;
            if (c == '|') {
                BarLine(static_cast<double>(step) / grid, beatsPerBar, where, rp,
                        fmt::format("step {}", step));
                continue;
            }
            if (c == '.' || c == '-')
                velocity = 0.0f;
            else if (c == 'X')
                velocity = 1.0f;
            else if (c == 'x')
                velocity = 0.75f;
            else if (c == 'o')
                velocity = 0.5f;
            else if (c == 'g')
                velocity = 0.3f;
            else if (c >= '1' && c <= '9')
                velocity = (c - '0') / 10.0f;
            else
                Fail(where, rp,
                     fmt::format("'{}' at step {} is not X, x, o, g, 1..9, '.', '-' or '|'", c, step + 1));
            if (velocity > 0.0f)
                p.notes.push_back({static_cast<double>(step) / grid, 1.0 / grid, drum, velocity});
            ++step;
        }
        if (step == 0) Fail(where, rp, "holds no steps");
        if (!first && step != steps)
            Fail(where, rp, fmt::format("has {} steps; the rows before it have {}", step, steps));
        steps = step;
        first = false;
    }
    p.beats = static_cast<double>(steps) / grid;
    std::sort(p.notes.begin(), p.notes.end(),
              [](const SongNote& a, const SongNote& b) { return a.beat < b.beat; });
    return p;
}

}  // namespace

int SongSynth::ParsePitch(const std::string& name) {
    if (name.empty()) return -1;
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int key = kSemis[letter - 'A'];
    std::size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) key += name[i++] == '#' ? 1 : -1;
    const std::string octave = name.substr(i);
    if (octave.empty() || octave.size() > 2) return -1;
    if (!(std::isdigit(static_cast<unsigned char>(octave.back())))) return -1;
    if (octave.size() == 2 && octave[0] != '-') return -1;
    const int o = octave.size() == 2 ? -(octave[1] - '0') : octave[0] - '0';
    if (o < -1 || o > 9) return -1;
    key += 12 * (o + 1);
    return key >= 0 && key <= 127 ? key : -1;
}

SongRecipe SongSynth::FromJson(const nlohmann::json& data, const std::string& where) {
    if (!data.is_object()) Fail(where, "/", "a song must be an object");
    OnlyKeys(data,
             {"sampleRate", "bpm", "beatsPerBar", "swing", "swingUnit", "gain", "humanize", "seed", "echo",
              "instruments", "drums", "patterns", "sections", "form"},
             where, "", "a song");
    SongRecipe song;
    auto number = [&](const char* key, float& out) {
        if (auto it = data.find(key); it != data.end()) out = Number(*it, where, std::string("/") + key);
    };
    auto require = [&](const char* key) -> const nlohmann::json& {
        auto it = data.find(key);
        if (it == data.end()) Fail(where, std::string("/") + key, "is missing");
        return *it;
    };
    // A top-level value that Validate refuses is reported at its own key.
    auto check = [&](const char* key, const std::string& fault) {
        if (fault.rfind(key, 0) == 0) Fail(where, std::string("/") + key, fault);
    };

    if (auto it = data.find("sampleRate"); it != data.end())
        song.sampleRate = Whole(*it, where, "/sampleRate");
    song.bpm = Number(require("bpm"), where, "/bpm");
    if (auto it = data.find("beatsPerBar"); it != data.end())
        song.beatsPerBar = Whole(*it, where, "/beatsPerBar");
    number("swing", song.swing);
    number("swingUnit", song.swingUnit);
    number("gain", song.gain);
    number("humanize", song.humanize);
    if (auto it = data.find("seed"); it != data.end()) {
        if (!it->is_number_unsigned()) Fail(where, "/seed", "must be a whole number of 0 or more");
        song.seed = it->get<std::uint32_t>();
    }
    if (auto it = data.find("echo"); it != data.end()) {
        if (!it->is_object()) Fail(where, "/echo", "must be an object");
        OnlyKeys(*it, {"beats", "feedback", "lowPassHz", "level"}, where, "/echo", "the echo");
        for (auto [key, field] : {std::pair{"beats", &song.echo.beats},
                                  {"feedback", &song.echo.feedback},
                                  {"lowPassHz", &song.echo.lowPassHz},
                                  {"level", &song.echo.level}})
            if (auto f = it->find(key); f != it->end())
                *field = Number(*f, where, std::string("/echo/") + key);
    }
    {
        // The song-wide values first: the rest is read against them.
        SongRecipe bare = song;
        bare.form = {0};
        bare.sections = {SongSection{"", 1, {0}}};
        bare.patterns = {SongPattern{"", true, -1, static_cast<double>(song.beatsPerBar), {}}};
        const std::string fault = Validate(bare);
        for (const char* key : {"sampleRate", "bpm", "beatsPerBar", "swingUnit", "swing", "gain", "humanize"})
            check(key, fault);
        if (fault.rfind("echo.", 0) == 0) {
            const std::string key = fault.substr(5, fault.find(' ') - 5);
            Fail(where, "/echo/" + key, fault.substr(5));
        }
    }

    if (auto it = data.find("instruments"); it != data.end()) {
        if (!it->is_object()) Fail(where, "/instruments", "must map names to instruments");
        for (auto in = it->begin(); in != it->end(); ++in) {
            const std::string ip = "/instruments/" + in.key();
            CheckName(in.key(), where, ip);
            if (!in->is_object()) Fail(where, ip, "an instrument must be an object");
            nlohmann::json voice = *in;
            SongInstrument instrument;
            instrument.name = in.key();
            if (auto e = voice.find("echo"); e != voice.end()) {
                instrument.echo = Number(*e, where, ip + "/echo");
                if (instrument.echo < 0.0f || instrument.echo > 1.0f)
                    Fail(where, ip + "/echo", fmt::format("echo {} must lie in 0..1", instrument.echo));
                voice.erase("echo");
            }
            instrument.voice = SoundSynth::VoiceFromJson(voice, where, ip, song.sampleRate, false);
            if (instrument.voice.wave == Waveform::Noise)
                Fail(where, ip + "/wave", "an instrument plays notes: noise has no pitch (make it a drum)");
            if (instrument.voice.envelope.release > kMaxReleaseSeconds)
                Fail(where, ip + "/release",
                     fmt::format("{} must be at most {} s", ReleaseText(instrument.voice),
                                 kMaxReleaseSeconds));
            song.instruments.push_back(std::move(instrument));
        }
    }
    if (auto it = data.find("drums"); it != data.end()) {
        if (!it->is_object()) Fail(where, "/drums", "must map names to drums");
        for (auto dr = it->begin(); dr != it->end(); ++dr) {
            const std::string dp = "/drums/" + dr.key();
            CheckName(dr.key(), where, dp);
            if (!dr->is_object()) Fail(where, dp, "a drum must be an object");
            OnlyKeys(*dr, {"voices", "volume", "echo"}, where, dp, "a drum");
            SongDrum drum;
            drum.name = dr.key();
            if (auto v = dr->find("volume"); v != dr->end()) {
                drum.volume = Number(*v, where, dp + "/volume");
                if (drum.volume < 0.0f || drum.volume > 4.0f)
                    Fail(where, dp + "/volume", fmt::format("volume {} must lie in 0..4", drum.volume));
            }
            if (auto v = dr->find("echo"); v != dr->end()) {
                drum.echo = Number(*v, where, dp + "/echo");
                if (drum.echo < 0.0f || drum.echo > 1.0f)
                    Fail(where, dp + "/echo", fmt::format("echo {} must lie in 0..1", drum.echo));
            }
            auto voices = dr->find("voices");
            if (voices == dr->end()) Fail(where, dp + "/voices", "is missing");
            if (!voices->is_array() || voices->empty())
                Fail(where, dp + "/voices", "must be a list of at least one voice");
            for (std::size_t i = 0; i < voices->size(); ++i) {
                const std::string vp = fmt::format("{}/voices/{}", dp, i);
                SynthVoice v = SoundSynth::VoiceFromJson((*voices)[i], where, vp, song.sampleRate, true);
                if (v.start + v.duration > kMaxDrumSeconds)
                    Fail(where, vp + "/duration",
                         fmt::format("a drum hit ends at {} s, past the longest of {} s",
                                     v.start + v.duration, kMaxDrumSeconds));
                drum.voices.push_back(std::move(v));
            }
            song.drums.push_back(std::move(drum));
        }
    }

    const nlohmann::json& patterns = require("patterns");
    if (!patterns.is_object() || patterns.empty()) Fail(where, "/patterns", "must map names to patterns");
    for (auto pt = patterns.begin(); pt != patterns.end(); ++pt) {
        const std::string pp = "/patterns/" + pt.key();
        CheckName(pt.key(), where, pp);
        if (!pt->is_object()) Fail(where, pp, "a pattern must be an object");
        SongPattern pattern;
        if (pt->contains("notes")) {
            OnlyKeys(*pt, {"instrument", "notes"}, where, pp, "a pattern of notes");
            auto in = pt->find("instrument");
            if (in == pt->end()) Fail(where, pp + "/instrument", "is missing");
            if (!in->is_string()) Fail(where, pp + "/instrument", "must name an instrument");
            int index = -1;
            for (std::size_t i = 0; i < song.instruments.size(); ++i)
                if (song.instruments[i].name == in->get<std::string>()) index = static_cast<int>(i);
            if (index < 0)
                Fail(where, pp + "/instrument",
                     fmt::format("\"{}\" is not one of the song's instruments", in->get<std::string>()));
            const std::string notes =
                Lines((*pt)["notes"], where, pp + "/notes", "a line of notes like \"C4:1 E4:.5 r:.5\"");
            pattern = ReadNotes(notes, song.beatsPerBar, song.sampleRate, where, pp + "/notes");
            pattern.instrument = index;
        } else if (pt->contains("steps")) {
            OnlyKeys(*pt, {"grid", "steps"}, where, pp, "a pattern of drum steps");
            int grid = 4;
            if (auto g = pt->find("grid"); g != pt->end()) {
                grid = Whole(*g, where, pp + "/grid");
                if (grid < 1 || grid > 24)
                    Fail(where, pp + "/grid", fmt::format("grid {} must lie in 1..24", grid));
            }
            pattern = ReadSteps((*pt)["steps"], grid, song.beatsPerBar, song.drums, where, pp + "/steps");
        } else {
            Fail(where, pp, "a pattern needs \"notes\" (with an \"instrument\") or \"steps\"");
        }
        pattern.name = pt.key();
        song.patterns.push_back(std::move(pattern));
    }

    const nlohmann::json& sections = require("sections");
    if (!sections.is_object() || sections.empty()) Fail(where, "/sections", "must map names to sections");
    for (auto st = sections.begin(); st != sections.end(); ++st) {
        const std::string sp = "/sections/" + st.key();
        CheckName(st.key(), where, sp);
        if (!st->is_object()) Fail(where, sp, "a section must be an object");
        OnlyKeys(*st, {"bars", "play"}, where, sp, "a section");
        SongSection section;
        section.name = st.key();
        auto bars = st->find("bars");
        if (bars == st->end()) Fail(where, sp + "/bars", "is missing");
        section.bars = Whole(*bars, where, sp + "/bars");
        if (section.bars < 1 || section.bars > 256)
            Fail(where, sp + "/bars", fmt::format("bars {} must lie in 1..256", section.bars));
        auto play = st->find("play");
        if (play == st->end()) Fail(where, sp + "/play", "is missing");
        if (!play->is_array() || play->empty()) Fail(where, sp + "/play", "must list at least one pattern");
        const double beats = static_cast<double>(section.bars) * song.beatsPerBar;
        for (std::size_t i = 0; i < play->size(); ++i) {
            const std::string ep = fmt::format("{}/play/{}", sp, i);
            if (!(*play)[i].is_string()) Fail(where, ep, "must name a pattern");
            const std::string name = (*play)[i].get<std::string>();
            int index = -1;
            for (std::size_t p = 0; p < song.patterns.size(); ++p)
                if (song.patterns[p].name == name) index = static_cast<int>(p);
            if (index < 0) Fail(where, ep, fmt::format("\"{}\" is not one of the song's patterns", name));
            if (!Divides(song.patterns[index].beats, beats))
                Fail(where, ep,
                     fmt::format("pattern \"{}\" lasts {} beats, which does not fill the section's {} beats",
                                 name, song.patterns[index].beats, beats));
            section.patterns.push_back(index);
        }
        song.sections.push_back(std::move(section));
    }

    const nlohmann::json& form = require("form");
    if (!form.is_array() || form.empty()) Fail(where, "/form", "must list at least one section");
    for (std::size_t i = 0; i < form.size(); ++i) {
        const std::string fp = fmt::format("/form/{}", i);
        if (!form[i].is_string()) Fail(where, fp, "must name a section");
        int index = -1;
        for (std::size_t s = 0; s < song.sections.size(); ++s)
            if (song.sections[s].name == form[i].get<std::string>()) index = static_cast<int>(s);
        if (index < 0)
            Fail(where, fp,
                 fmt::format("\"{}\" is not one of the song's sections", form[i].get<std::string>()));
        song.form.push_back(index);
    }
    if (song.Seconds() > kMaxSeconds)
        Fail(where, "/form",
             fmt::format("the song lasts {:.1f} s, past the longest of {} s", song.Seconds(), kMaxSeconds));
    if (std::string fault = Validate(song); !fault.empty()) Fail(where, "/", fault);
    return song;
}

}  // namespace engine
