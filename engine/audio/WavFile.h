#pragma once
// WavFile: the mono 16-bit PCM WAV files the headless recorder writes and the level meter reads
// back. Besides the samples a file may carry marked regions ("cue " points with a label and a
// length in the "LIST"/"adtl" chunk, as sound editors show them): the recorder marks where each
// effect started and for how long it plays, and where the music paused, so that a recording can
// be measured without knowing the run that made it. Reading takes any PCM WAV of 16 bits, mixing
// several channels down to one; every other form is refused with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A marked stretch of a recording: `length` samples from sample `start` (0: a point).
struct WavCue {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    std::string label;
};

struct WavData {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono
    std::vector<WavCue> cues;           // in the order written
};

// Writes mono samples and their cues to `path` (the cues after the samples). False with the
// reason in `error` when the file cannot be written.
bool WriteWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples,
              const std::vector<WavCue>& cues, std::string* error = nullptr);
// Reads a WAV file; nothing, with the reason in `error`, for a file that is not one we can read.
std::optional<WavData> ReadWav(const std::string& path, std::string* error = nullptr);

}  // namespace engine
