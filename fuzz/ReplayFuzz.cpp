// Fuzzes the replay reader with any bytes a damaged or hand-made recording could hold. Every
// input is read twice: as it is, and with each line signed again the way the game signs it, so
// that the fuzzer reaches past the line checks into what the lines say. Reading never crashes
// nor hangs; a refusal names the file and says why; a recording it takes holds frames in order
// and within bounds, is one the game can write out again, and writing and reading it again
// changes nothing.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/Replay.h"
#include "engine/base/AtomicFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kCheckKey = ",\"check\":\"";
constexpr std::size_t kCheckLength = kCheckKey.size() + 16 + 2;  // the key, the hash, "}

std::string gScratch;  // where a recording is written out again

// `text` with every line that reads as an object signed after the line before it.
std::string Signed(std::string_view text) {
    std::string out;
    std::string previous;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string line(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.size() >= kCheckLength &&
            line.compare(line.size() - kCheckLength, kCheckKey.size(), kCheckKey) == 0)
            line = line.substr(0, line.size() - kCheckLength) + "}";
        if (!line.empty() && line.back() == '}') {
            previous = rg::ReplayLineCheck(previous, line);
            line.pop_back();
            line.append(kCheckKey).append(previous).append("\"}");
        }
        out += line;
        if (nl != std::string_view::npos) out += '\n';
    }
    return out;
}

// The recording as the game writes it.
std::string Written(const rg::Replay& replay) {
    std::string error;
    {
        auto writer = rg::ReplayWriter::Open(gScratch, replay.start, error);
        rg::fuzz::Check(writer != nullptr, "a recording that was read can be written");
        for (const rg::ReplayEvent& e : replay.events) writer->Write(e);
        if (replay.end) writer->Finish(*replay.end);
        rg::fuzz::Check(writer->good(), "the writer wrote every line");
    }
    return engine::AtomicFile::Read(gScratch).value_or("");
}

void Read(const std::string& text) {
    rg::Replay replay;
    std::string error;
    if (!rg::ParseReplay(text, "fuzz", replay, error)) {
        rg::fuzz::Check(error.rfind("fuzz: ", 0) == 0 && error.size() > 6,
                        "a refusal names the file and says why");
        return;
    }
    long long last = 0;
    for (const rg::ReplayEvent& e : replay.events) {
        rg::fuzz::Check(e.frame >= last && e.frame <= rg::kMaxReplayFrames,
                        "frames run forward, within bounds");
        last = e.frame;
    }
    if (replay.end)
        rg::fuzz::Check(replay.end->frame >= last && replay.end->frame <= rg::kMaxReplayFrames,
                        "the end comes last, within bounds");
    std::string why;
    rg::ReplayFitsGame(replay.start, {"0.1", rg::ReplayDataHash(rg::BuiltInDataFiles())}, why);

    const std::string once = Written(replay);
    rg::Replay again;
    rg::fuzz::Check(rg::ParseReplay(once, "again", again, error), "a recording the game wrote reads back");
    rg::fuzz::Check(again.events.size() == replay.events.size() &&
                        again.end.has_value() == replay.end.has_value() &&
                        again.start.files == replay.start.files && again.start.data == replay.start.data,
                    "reading back keeps every line and file");
    rg::fuzz::Check(Written(again) == once, "writing and reading a recording again changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    gScratch = "/tmp/rowguard-fuzz-replay-" + std::to_string(static_cast<long>(getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Read(std::string(text));
    Read(Signed(text));
    return 0;
}
