#pragma once
// Recordings of a session ("replays"): `--record FILE` writes the seed, the platform, the save
// folder's files as the game found them at start, and every input that reached the game with
// the frame it came at (fingers, keys and buttons as the window fed them, the console's
// presses, taps and experience, the window hidden and shown, the window's size, the wall
// clock's second and date whenever they change); a check of the
// game state every 60 frames; and at the end a hash of the game state and of the save record.
// `--replay FILE` starts the same game on a scratch copy of those save files, feeds the inputs
// back at their frames, compares every check as it passes and the end, and says where a run
// first went its own way. A replay is how a bug is reported: it reproduces the run exactly.
//
// The first line also names the game's version and a hash of the authored data the game ran on;
// a recording made on data of its own (`--data DIR`) carries those files too, so it plays back
// anywhere. A replay on another version, or on built-in data other than the recording's, is
// refused before it starts: it could only go its own way.
//
// The file is text, one JSON object a line (CRLF line ends are read as well). Each line ends in
// a "check" that chains a hash of the line with the check of the line before it, so a line
// damaged, lost or cut out in transit is refused with its line number. The check is no
// signature: it has no key, and anyone can compute it for a line they wrote, so it says nothing
// about who made a file. A file cut short (a game that died) replays up to where it stops.
// Reading is bounded: nesting as deep as every reader of ours allows, and at most `kMaxReplayFrames`
// frames. The app owns one writer (recording) or one replay read whole at start (replaying);
// main thread only.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "progression/Clock.h"

namespace rg {

// One input that reached the game, or a check, at `frame`: after that many steps of the world
// and before the next one.
struct ReplayEvent {
    enum class Kind { Input, Press, Tap, Exp, AppHidden, AppShown, Screen, Time, Check };
    Kind kind = Kind::Input;
    long long frame = 0;
    engine::Input::Raw raw;  // Input: as fed
    std::string text;        // Press: the command; Tap: the name; Check: the state hash
    int amount = 0;          // Exp
    bool ok = true;          // Press, Tap, Exp: whether the game took it
    int width = 0;           // Screen: the drawable size from this frame on
    int height = 0;
    std::int64_t seconds = 0;  // Time: the wall clock's Unix seconds from this frame on (`text`: the date)
    int line = 0;              // where it was read (replays)

    static ReplayEvent Fed(const engine::Input::Raw& raw) {
        ReplayEvent e;
        e.raw = raw;
        return e;
    }
    // A press or a tap of the console, and whether the game took it.
    static ReplayEvent Command(Kind kind, std::string text, bool ok) {
        ReplayEvent e;
        e.kind = kind;
        e.text = std::move(text);
        e.ok = ok;
        return e;
    }
    static ReplayEvent Experience(int amount, bool ok) {
        ReplayEvent e;
        e.kind = Kind::Exp;
        e.amount = amount;
        e.ok = ok;
        return e;
    }
    static ReplayEvent App(bool hidden) {
        ReplayEvent e;
        e.kind = hidden ? Kind::AppHidden : Kind::AppShown;
        return e;
    }
    static ReplayEvent ScreenSize(int width, int height) {
        ReplayEvent e;
        e.kind = Kind::Screen;
        e.width = width;
        e.height = height;
        return e;
    }
    static ReplayEvent WallTime(std::int64_t seconds, std::string date) {
        ReplayEvent e;
        e.kind = Kind::Time;
        e.seconds = seconds;
        e.text = std::move(date);
        return e;
    }
    static ReplayEvent StateCheck(std::string hash) {
        ReplayEvent e;
        e.kind = Kind::Check;
        e.text = std::move(hash);
        return e;
    }
};

// What the game started from.
struct ReplayStart {
    std::uint64_t seed = 0;
    std::string platform = "Android";
    std::string language = "zh";  // the texts' language ("zh" in recordings made before it was kept)
    bool autoplay = false;
    std::string version;   // the game's version that recorded it
    std::string dataHash;  // of the authored data the game ran on (`ReplayDataHash`)
    // The data files ("waves.json" -> its bytes) of a recording on data of its own; empty for
    // the built-in data, which the hash alone names.
    std::map<std::string, std::string> data;
    std::int64_t clockStart = 0;  // Unix seconds when frame 0 ran
    std::string date;             // the short local date of the session
    int width = 720;              // the drawable size at frame 0
    int height = 1280;
    std::map<std::string, std::string> files;  // save folder file -> its bytes
    std::vector<std::string> folders;          // save folder subfolders that existed
};

// How the run ended.
struct ReplayEnd {
    long long frame = 0;
    std::string stateHash;
    std::string saveHash;
};

// A whole recording as read back.
struct Replay {
    ReplayStart start;
    std::vector<ReplayEvent> events;  // in recorded order
    std::optional<ReplayEnd> end;     // none: the recording was cut short
    int endLine = 0;
};

// Writes a recording as the session runs; every line is flushed as it is written, so a game
// that dies leaves a recording of everything up to that moment.
class ReplayWriter {
public:
    // Creates `path` and writes the start line; null (and `error`) when it cannot.
    static std::unique_ptr<ReplayWriter> Open(const std::string& path, const ReplayStart& start,
                                              std::string& error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Write(const ReplayEvent& event);
    void Finish(const ReplayEnd& end);
    // False once a write failed (the disk is full): the recording is not whole.
    bool good() const { return good_; }

private:
    ReplayWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void Line(const nlohmann::ordered_json& object);

    std::FILE* file_;
    std::string path_;
    std::string check_;  // of the last line written
    bool good_ = true;
};

// The most frames a recording can hold: 10^8, some 19 days of play at 60 a second.
inline constexpr long long kMaxReplayFrames = 100'000'000;

// Reads and checks a whole recording; false with "<file>: line N: <what>" on the first fault.
bool ReadReplay(const std::string& path, Replay& out, std::string& error);
// The same from text (tests); `label` names it in faults.
bool ParseReplay(const std::string& text, const std::string& label, Replay& out, std::string& error);

// The check that ends a line: a hash of `previousCheck` and the line's text without its check.
std::string ReplayLineCheck(const std::string& previousCheck, const std::string& content);
// A short hash of any text (16 hex digits).
std::string ReplayHash(const std::string& text);

// The game a recording is played on: its version, and the hash of the data built into it.
struct ReplayGame {
    std::string version;
    std::string builtInDataHash;
};
// Whether `start` can be played on `game`: the same version, and data that is either carried
// whole (and matches its hash) or the same as the built-in data. False with the reason.
bool ReplayFitsGame(const ReplayStart& start, const ReplayGame& game, std::string& error);

// A hash of a set of data files (names and bytes), 16 hex digits.
std::string ReplayDataHash(const std::map<std::string, std::string>& files);
// The data files built into the game, named as in a data folder ("waves.json").
std::map<std::string, std::string> BuiltInDataFiles();
// Reads the data files of `folder` (every "*.json" directly in it, which is everything the
// game can load from it) into `start`: their hash, and the files themselves unless they are
// the built-in data. False (and `error`) when the folder cannot be read.
bool CaptureDataFolder(const std::string& folder, ReplayStart& start, std::string& error);
// Writes the carried data files into `folder`, which must exist.
bool RestoreDataFolder(const std::string& folder, const ReplayStart& start, std::string& error);

// The scratch folder of a replay by this process, made under `parent`: "rowguard-replay-PID-XXXXXX".
// Empty (and `error`) when it cannot be made.
std::string MakeReplayScratchFolder(const std::string& parent, std::string& error);
// Deletes the scratch folders under `parent` that replays of processes no longer running left
// behind (a replay killed outright cannot tidy up); those of live processes are kept. Returns
// how many were deleted.
int RemoveStaleReplayFolders(const std::string& parent);

// The save folder files a recording keeps (never the sign-in token), as relative paths; and the
// subfolders whose presence matters.
const std::vector<std::string>& ReplaySaveFiles();
const std::vector<std::string>& ReplaySaveFolders();
// Reads those files and folders of `folder` (with its trailing separator) into `start`.
void CaptureSaveFolder(const std::string& folder, ReplayStart& start);
// Writes the recorded files and folders into `folder`; false (and `error`) when it cannot.
bool RestoreSaveFolder(const std::string& folder, const ReplayStart& start, std::string& error);

// The wall clock of a recorded or replayed session. It holds one reading for a whole frame, so
// every rule that reads the time within a step sees the same second. Recording, `Sample` reads
// the clock it replaced (the real one) before each step and says whether the reading changed, and
// the app writes the change down; replaying, `Set` puts each recorded reading back at its frame.
// So stamina and daily rules see the player's real time while they play, and a replay sees the
// very same readings. Current for its lifetime.
class SessionClock final : public Clock {
public:
    SessionClock(std::int64_t startSeconds, std::string date);
    ~SessionClock() override;
    SessionClock(const SessionClock&) = delete;
    SessionClock& operator=(const SessionClock&) = delete;

    // Takes a new reading from the replaced clock; true when it differs from the one held.
    bool Sample();
    void Set(std::int64_t seconds, std::string date);

    std::int64_t UnixSeconds() const override { return seconds_; }
    std::string ShortDate() const override { return date_; }

private:
    std::int64_t seconds_;
    std::string date_;
    Clock* previous_;
};

}  // namespace rg
