// The song recipes' data form: the reader that turns a song's JSON (its instruments, drums,
// patterns written as note texts, sections and echo) into a checked `SongRecipe`, and the
// pitch names it understands. Rendering lives in SongSynth.cpp.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/audio/SongMath.h"
#include "engine/audio/SongSynth.h"

namespace engine {

namespace {

using songmath::Divides;
using songmath::kEpsilon;
using songmath::PitchHz;
using songmath::ReleaseText;

// Builds the "<where>: <key path>: <problem>" text that the header promises. Since it never
// returns, callers need no else after a check, and functions such as `Lines` may end in a call to
// it without a return value. Reading therefore stops at the first fault found.
[[noreturn]] void Fail(const std::string& where, const std::string& path, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}: {}", where, path, what));
}

// Accepts whole and fractional JSON numbers alike; a number written as text is refused, not
// converted. No range is checked here, so each caller or `Validate` must do that.
float Number(const nlohmann::json& j, const std::string& where, const std::string& path) {
    if (!j.is_number()) Fail(where, path, "must be a number");
    return j.get<float>();
}

// The JSON type decides, not the value: 4 passes, while 4.0 is stored as a floating-point number
// and is refused.
int Whole(const nlohmann::json& j, const std::string& where, const std::string& path) {
    if (!j.is_number_integer()) Fail(where, path, "must be a whole number");
    return j.get<int>();
}

// Refuses the first key outside `keys`, so a misspelt optional key is reported instead of silently
// leaving its default in place. `j` must be an object, because `it.key()` throws on an array;
// callers check that first.
void OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& where,
              const std::string& path, const char* what) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (!known) Fail(where, path + "/" + it.key(), fmt::format("is not a key of {}", what));
    }
}

// Names become parts of the key paths in error messages, so a slash or a space in one would make a
// path ambiguous. The empty name needs its own test because `all_of` is true for an empty range.
void CheckName(const std::string& name, const std::string& where, const std::string& path) {
    const bool ok = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters: `isalnum` is undefined for a negative value, which a plain char can
        // hold for bytes outside ASCII.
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
            // The added space keeps the last token of one text apart from the first of the next:
            // ["C4:1", "E4:1"] becomes "C4:1 E4:1 ". Step rows skip spaces, so it adds no step
            // there.
            text += line.get<std::string>() + " ";
        }
        return text;
    }
    // Reached for an empty list and for a value that is neither a text nor a list.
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
            // `stod` stops quietly at the first character it cannot use, so `used` must equal the
            // whole size: "1.5x" uses 3 of 4 characters and is refused. Zero, negative and
            // infinite lengths are refused too, so a token that gives a length moves the beat
            // forward.
            return used == text.size() && std::isfinite(out) && out > 0.0;
        }
        const std::string top = text.substr(0, slash), bottom = text.substr(slash + 1);
        std::size_t a = 0, b = 0;
        const double n = std::stod(top, &a), d = std::stod(bottom, &b);
        out = n / d;
        // "1/3" splits into 1 and 3 and gives 0.333. In "1/2/3" the bottom is "2/3", of which
        // `stod` uses one character, so it fails. A bottom of 0 has already been divided by in
        // floating point, which does not throw, and is refused here by `d > 0.0`.
        return a == top.size() && b == bottom.size() && d > 0.0 && std::isfinite(out) && out > 0.0;
    } catch (const std::exception&) {
        // `stod` throws for text without a number and for one out of range; both simply count as a
        // bad length, and the caller writes the message with its context.
        return false;
    }
}

// Checks a bar line at `beat`.
void BarLine(double beat, int beatsPerBar, const std::string& where, const std::string& path,
             const std::string& context) {
    // Beat 0 is left to the next check, which has a clearer message for it. With 4 beats to a bar,
    // a line at beat 8 passes and one at beat 3.5 fails.
    if (!Divides(beatsPerBar, beat) && beat > kEpsilon)
        Fail(where, path,
             fmt::format("{}: the bar line falls at beat {}, not at the end of a bar of {} beats", context,
                         beat, beatsPerBar));
    if (beat <= kEpsilon) Fail(where, path, fmt::format("{}: a bar line before any note", context));
}

SongPattern ReadNotes(const std::string& text, int beatsPerBar, int sampleRate, const std::string& where,
                      const std::string& path) {
    SongPattern p;
    // `length` lives outside the loop so that a token without ":" reuses the one before, rests
    // included: "C4:.5 r E4" gives three half beats. Velocity is not carried over; it starts again
    // at 1 for each token.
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
        // Bar lines count as tokens too, so the number in a message matches the position a reader
        // counts in the text.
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
            // After an exception `used` is 0, which differs from the size of any text that is not
            // empty; the empty text needs its own test, since there both are 0. The range is
            // written as a negated "inside" test so that NaN, which `stod` can read, fails as
            // well.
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
        // Only a lone "r" is a rest. "r+C4" goes on to the pitch reader and is refused there.
        if (body != "r") {
            std::size_t from = 0;
            // The `<=` lets an empty last name through to `ParsePitch`, which refuses it, so "C4+"
            // and ":1" are faults instead of being dropped. After the last name `plus` is the
            // body's size, so `from` ends one past it and the loop stops.
            while (from <= body.size()) {
                std::size_t plus = body.find('+', from);
                if (plus == std::string::npos) plus = body.size();
                const std::string name = body.substr(from, plus - from);
                const int key = SongSynth::ParsePitch(name);
                if (key < 0)
                    Fail(where, path,
                         fmt::format("{}: \"{}\" is not a note like C4, F#3 or Bb5 (or r)", context, name));
                // A tone at half the sample rate or above cannot be represented and would fold
                // back as a wrong pitch, so the song's sample rate must be known before notes are
                // read.
                if (PitchHz(key) >= sampleRate * 0.5)
                    Fail(where, path, fmt::format("{}: {} is too high for the sample rate", context, name));
                p.notes.push_back({beat, length, key, velocity});
                from = plus + 1;
            }
        }
        // Moves on once per token, after the whole chord, so the notes of a chord share one start.
        // A rest passes time here without adding a note.
        beat += length;
    }
    // A pattern of rests alone is allowed, since it has a length; only a text without a note or a
    // rest is refused.
    if (p.notes.empty() && beat <= 0.0) Fail(where, path, "holds no notes");
    p.beats = beat;
    return p;
}

// Reads each drum's row from beat 0 and places step n at n / grid beats. With grid 4,
// "X...x...X..x...." hits at beats 0, 1, 2 and 2.75 and lasts 16 / 4 = 4 beats. `grid` must be at
// least 1, which the caller checks.
SongPattern ReadSteps(const nlohmann::json& rows, int grid, int beatsPerBar,
                      const std::vector<SongDrum>& drums, const std::string& where, const std::string& path) {
    if (!rows.is_object() || rows.empty()) Fail(where, path, "must map drum names to rows of steps");
    SongPattern p;
    p.drums = true;
    std::size_t steps = 0;
    bool first = true;
    // A default JSON object is walked in key order, so "the rows before it" in the message below
    // means before it by name, not as written.
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const std::string rp = path + "/" + it.key();
        int drum = -1;
        for (std::size_t d = 0; d < drums.size(); ++d)
            if (drums[d].name == it.key()) drum = static_cast<int>(d);
        if (drum < 0) Fail(where, rp, fmt::format("\"{}\" is not one of the song's drums", it.key()));
        const std::string row = Lines(*it, where, rp, "a row of steps like \"X...x...\"");
        std::size_t step = 0;
        for (char c : row) {
            // Rests get velocity 0: they add no note but still count as a step. Characters that
            // are skipped leave through `continue` before the count, so spaces and bar lines do
            // not shift later hits.
            float velocity = -1.0f;
            if (c == ' ') continue;
            if (c == '|') {
                // `step` counts the steps already read, so a line after 16 steps of grid 4 is
                // checked at beat 4.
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
            // The drum's index travels in `pitch`, and the length is one step.
            if (velocity > 0.0f)
                p.notes.push_back({static_cast<double>(step) / grid, 1.0 / grid, drum, velocity});
            ++step;
        }
        if (step == 0) Fail(where, rp, "holds no steps");
        // The first row sets the count and later rows must match it, because the pattern has a
        // single length taken from `steps`.
        if (!first && step != steps)
            Fail(where, rp, fmt::format("has {} steps; the rows before it have {}", step, steps));
        steps = step;
        first = false;
    }
    p.beats = static_cast<double>(steps) / grid;
    // Hits were added drum by drum, so they are put in time order here; `ReadNotes` gets that
    // order from its text.
    std::sort(p.notes.begin(), p.notes.end(),
              [](const SongNote& a, const SongNote& b) { return a.beat < b.beat; });
    return p;
}

}  // namespace

// Adds letter, accidentals and octave: "Bb2" is 11 - 1 + 12 * 3 = 46. The octave number changes at
// C, so "Cb4" is 59, the same key as "B3". Letters must be capitals, which leaves the small b free
// to mean a flat.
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
    // Two characters are allowed only for a minus sign and a digit, so "C10" is refused.
    if (octave.size() == 2 && octave[0] != '-') return -1;
    const int o = octave.size() == 2 ? -(octave[1] - '0') : octave[0] - '0';
    if (o < -1 || o > 9) return -1;
    key += 12 * (o + 1);
    // Letter and octave can each be valid and still leave the MIDI range: "G9" is 127 and passes,
    // "G#9" is 128 and "Cb-1" is -1, and both give -1.
    return key >= 0 && key <= 127 ? key : -1;
}

// Reads in the order of dependence: song-wide values, instruments and drums, patterns, sections,
// form. Each stage turns names into indices of lists already filled, so moving a stage ahead of
// one it refers to would make valid names unknown. Ranges are checked along the way to report the
// exact key, and `Validate` has the last word on the whole.
SongRecipe SongSynth::FromJson(const nlohmann::json& data, const std::string& where) {
    if (!data.is_object()) Fail(where, "/", "a song must be an object");
    OnlyKeys(data,
             {"sampleRate", "bpm", "beatsPerBar", "swing", "swingUnit", "gain", "humanize", "seed", "echo",
              "instruments", "drums", "patterns", "sections", "form"},
             where, "", "a song");
    SongRecipe song;
    // A missing key leaves the default from `SongRecipe` untouched.
    auto number = [&](const char* key, float& out) {
        if (auto it = data.find(key); it != data.end()) out = Number(*it, where, std::string("/") + key);
    };
    // Returns a reference into `data`, not a copy, so it is valid as long as the caller's JSON is.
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
        // Parsed whole numbers from 0 up are stored as unsigned, so -1 and 1.5 are both refused
        // here.
        if (!it->is_number_unsigned()) Fail(where, "/seed", "must be a whole number of 0 or more");
        song.seed = it->get<std::uint32_t>();
    }
    if (auto it = data.find("echo"); it != data.end()) {
        if (!it->is_object()) Fail(where, "/echo", "must be an object");
        OnlyKeys(*it, {"beats", "feedback", "lowPassHz", "level"}, where, "/echo", "the echo");
        // Only fills in the fields that are given; their ranges are left to `Validate` below.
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
        // "swingUnit" must come before "swing": `check` compares only the start of the text, so a
        // fault about "swingUnit" would otherwise be reported at "/swing".
        for (const char* key : {"sampleRate", "bpm", "beatsPerBar", "swingUnit", "swing", "gain", "humanize"})
            check(key, fault);
        if (fault.rfind("echo.", 0) == 0) {
            // Takes the word after "echo.": in a fault starting "echo.feedback " the space is at
            // 13, and 13 - 5 = 8 characters give "feedback".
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
            // A copy, because "echo" belongs to the song form and is taken out before the rest
            // goes to the voice reader, while `data` is const.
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
                // The start counts as well: a voice that starts at 0.5 s and lasts 3.8 s ends at
                // 4.3 s and is refused.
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
        // "notes" is looked for first; a pattern with both "notes" and "steps" is then refused by
        // `OnlyKeys`.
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
            // Set after the call, since the assignment above replaces the whole pattern; the name
            // is set further down for the same reason.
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
        // The section's length in beats, which each of its patterns must fill by whole repeats: 4
        // bars of 4 make 16, so a pattern of 8 beats plays twice and one of 6 is refused.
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
        // A section may appear in the form many times; each time adds only its index.
        song.form.push_back(index);
    }
    // Tested before the final `Validate` so that a song that is too long is reported at "/form".
    // At 96 beats a minute, two sections of 4 bars of 4 make 32 beats, or 20 s.
    if (song.Seconds() > kMaxSeconds)
        Fail(where, "/form",
             fmt::format("the song lasts {:.1f} s, past the longest of {} s", song.Seconds(), kMaxSeconds));
    // Catches what the checks above did not. The path is just "/" because the fault's own text
    // says where it lies.
    if (std::string fault = Validate(song); !fault.empty()) Fail(where, "/", fault);
    return song;
}

}  // namespace engine
