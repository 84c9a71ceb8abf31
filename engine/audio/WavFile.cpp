/*
 * Writes mono 16-bit PCM WAV files with optional cue marks, and reads 16-bit PCM WAV files back
 * into mono samples and cues. Both directions share little-endian byte helpers and the RIFF layout
 * of id, size, body and a pad byte after an odd body. A cue's position, label and length are
 * stored in separate records joined by the cue's id, so the writer and the reader must agree on
 * those ids and offsets. Failures are returned with a reason in an optional `error` string.
 */
#include "engine/audio/WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {

namespace {

// Appends the low byte first whatever the byte order of the machine: 22050 (0x5622) becomes 22 56
// 00 00 in hex.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
// A chunk: its id, its size and its body, padded to an even length as RIFF asks.
void PutChunk(std::string& out, const char* id, const std::string& body) {
    out.append(id, 4);
    // The size counts the body without the pad byte. A label body for "kick" takes 4 + 4 + 1 = 9
    // bytes, so the size says 9 while 10 bytes follow.
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out.push_back('\0');
}

// Goes from the highest byte down, shifting each in. The cast to unsigned char stops bytes of 0x80
// and above from sign-extending over the others. There is no bounds check, so the caller must make
// sure four bytes exist at `at`.
std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples,
              const std::vector<WavCue>& cues, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string format;
    PutU16(format, 1);  // PCM
    PutU16(format, 1);  // mono
    PutU32(format, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two-byte samples, so 22050 Hz gives 44100. The next two
    // fields are the bytes per frame and the bits per sample.
    PutU32(format, static_cast<std::uint32_t>(sampleRate) * 2);
    PutU16(format, 2);
    PutU16(format, 16);
    // "WAVE" has no size field of its own, but it counts towards the RIFF size, so it is kept in
    // `head` with the format chunk.
    std::string head = "WAVE";
    PutChunk(head, "fmt ", format);

    std::string marks;
    if (!cues.empty()) {
        std::string cue;
        PutU32(cue, static_cast<std::uint32_t>(cues.size()));
        std::string adtl = "adtl";
        for (std::size_t i = 0; i < cues.size(); ++i) {
            const WavCue& c = cues[i];
            // Ids run from 1 and tie a cue's entry to its `labl` and `ltxt` records.
            const auto id = static_cast<std::uint32_t>(i + 1);
            PutU32(cue, id);
            // Each entry is 24 bytes, with the sample offset in its last four; `ReadWav` depends
            // on both numbers. With a single data chunk the play position equals that offset, so
            // `c.start` is written twice.
            PutU32(cue, c.start);  // its place in play order
            cue += "data";
            PutU32(cue, 0);
            PutU32(cue, 0);
            PutU32(cue, c.start);
            std::string label;
            PutU32(label, id);
            label += c.label;
            label.push_back('\0');
            PutChunk(adtl, "labl", label);
            // Only a cue with a length gets a region record; one of length 0 is stored as a bare
            // point.
            if (c.length > 0) {
                std::string region;
                PutU32(region, id);
                PutU32(region, c.length);
                region += "rgn ";
                for (int k = 0; k < 4; ++k) PutU16(region, 0);  // country, language, dialect, code page
                PutChunk(adtl, "ltxt", region);
            }
        }
        PutChunk(marks, "cue ", cue);
        PutChunk(marks, "LIST", adtl);
    }
    // Two bytes per sample always make an even size, so the data chunk needs no pad byte.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string file = "RIFF";
    // Counts everything after this field. For 100 samples without cues that is 28 + 8 + 200 = 236,
    // in a file of 244 bytes.
    PutU32(file, static_cast<std::uint32_t>(head.size() + 8 + dataBytes + marks.size()));
    file += head;
    file += "data";
    PutU32(file, dataBytes);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot open '" + path + "' for writing");
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    std::string block;
    // Samples are converted in blocks of up to 65536, which bounds the extra memory and avoids a
    // stream call for each sample.
    for (std::size_t i = 0; i < samples.size(); i += 65536) {
        block.clear();
        for (std::size_t k = i; k < std::min(samples.size(), i + 65536); ++k)
            PutU16(block, static_cast<std::uint16_t>(samples[k]));
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    out.write(marks.data(), static_cast<std::streamsize>(marks.size()));
    // Stream errors stay set, so one test after the flush covers every write above, including
    // bytes still buffered until now.
    out.flush();
    if (!out) return fail("writing '" + path + "' failed");
    return true;
}

std::optional<WavData> ReadWav(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<WavData> {
        if (error) *error = fmt::format("{}: {}", path, why);
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("is not a RIFF WAVE file");

    WavData wav;
    int channels = 0, bits = 0;
    bool haveData = false;
    // Positions and labels may arrive in either order, so both fill the same map entry. `order`
    // keeps the sequence of the cue chunk, and labels whose id never appears there are dropped at
    // the end.
    std::map<std::uint32_t, WavCue> cues;  // by cue id
    std::vector<std::uint32_t> order;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees `body` is within the file, so the subtraction can't wrap,
        // whereas adding a huge `size` might.
        if (size > b.size() - body)
            return fail(fmt::format("chunk \"{}\" runs past the end of the file", id));
        if (id == "fmt ") {
            if (size < 16) return fail("its format chunk is too short");
            if (U16(b, body) != 1) return fail(fmt::format("holds format {}, not PCM", U16(b, body)));
            channels = U16(b, body + 2);
            wav.sampleRate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            if (bits != 16) return fail(fmt::format("holds {}-bit samples, not 16-bit", bits));
            if (channels < 1) return fail("has no channels");
        } else if (id == "data") {
            if (channels == 0) return fail("its samples come before their format");
            // Rounds down, so a partial last frame is ignored: 10 bytes of stereo give 2 frames.
            const std::size_t frames = size / (2u * static_cast<std::size_t>(channels));
            wav.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum +=
                        static_cast<std::int16_t>(U16(b, body + 2 * (f * static_cast<std::size_t>(channels) +
                                                                     static_cast<std::size_t>(c))));
                // Channels are averaged, rounding towards zero: 100 and -103 give -1. Summing in
                // an int leaves room beyond 16 bits.
                wav.samples[f] = static_cast<std::int16_t>(sum / channels);
            }
            haveData = true;
        } else if (id == "cue " && size >= 4) {
            const std::uint32_t count = U32(b, body);
            for (std::uint32_t i = 0; i < count && 4 + 24 * (i + 1) <= size; ++i) {
                const std::size_t c = body + 4 + 24 * i;
                const std::uint32_t cueId = U32(b, c);
                cues[cueId].start = U32(b, c + 20);
                order.push_back(cueId);
            }
        } else if (id == "LIST" && size >= 4 && b.compare(body, 4, "adtl") == 0) {
            for (std::size_t sub = body + 4; sub + 8 <= body + size;) {
                const std::string subId = b.substr(sub, 4);
                const std::uint32_t subSize = U32(b, sub + 4);
                // A damaged record ends only this list; the samples and the cues read so far are
                // kept.
                if (subSize > body + size - (sub + 8)) break;
                if (subId == "labl" && subSize >= 4) {
                    // The text starts after the 8-byte record header and the 4-byte id, and is cut
                    // at its first zero byte.
                    std::string text = b.substr(sub + 12, subSize - 4);
                    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
                    cues[U32(b, sub + 8)].label = text;
                } else if (subId == "ltxt" && subSize >= 8) {
                    cues[U32(b, sub + 8)].length = U32(b, sub + 12);
                }
                sub += 8 + subSize + (subSize % 2);
            }
        }
        // Skips the pad byte that an odd size doesn't count; without it the next chunk id would be
        // read one byte early.
        at = body + size + (size % 2);
    }
    if (!haveData) return fail("has no samples (no \"data\" chunk)");
    for (std::uint32_t id : order) wav.cues.push_back(cues[id]);
    return wav;
}

}  // namespace engine
