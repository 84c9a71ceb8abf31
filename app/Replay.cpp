/*
 * Turns a session into lines of JSON and back, and puts its save, data and clock in place for
 * another run. ReplayWriter writes a start line, a line for each event and an end line, and chains
 * each line's check to the one before through check_. ParseReplay() follows the same chain and
 * hands each line to LineReader, whose thrown text it turns into an error with the line number.
 * ReplayFitsGame() is meant to pass before the Restore functions fill a scratch folder.
 * SessionClock replaces the current clock for as long as it lives.
 */
#include "app/Replay.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "config/EmbeddedData.h"
#include "config/Language.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace rg {
namespace {

namespace fs = std::filesystem;
// Lines are written with their keys in a fixed order, and read into the plain type: reading
// keys into the ordered one costs the square of their number.
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// Start() accepts this one number only. A change to the keys or their meaning needs a new number,
// or recordings in the old form would be read wrongly.
constexpr int kFormat = 2;
// Starts with a comma because Line() puts it in place of the closing brace: {"f":5,"cancel":true}
// becomes {"f":5,"cancel":true,"check":"..."}. The object must therefore have at least one key
// already.
constexpr const char* kCheckKey = ",\"check\":\"";
// Used both to name new scratch folders and to find old ones; after a change, folders with the
// former prefix are no longer cleaned up.
constexpr const char* kScratchPrefix = "rowguard-replay-";

// Indexed by the value of engine::InputAction, so the order must follow that enum. The names go
// into the recordings, so renaming one makes older lines unreadable.
const char* const kActionNames[] = {"MoveLeft", "MoveRight", "Rotate",     "Drop",  "Pause",
                                    "Confirm",  "Back",      "Fullscreen", "Up",    "Down",
                                    "Left",     "Right",     "Pick1",      "Pick2", "Pick3"};
// Guards the number of names only; two names in the wrong order would still compile and swap their
// actions.
static_assert(std::size(kActionNames) == engine::kInputActionCount);
// Indexed by engine::InputSource in the same way, and Named() reads kInputSourceCount entries, so
// a new source needs its name here.
const char* const kSourceNames[] = {"Keyboard", "Controller"};

// The 64-bit FNV-1a hash. Passing an earlier result as h carries on from it: hashing "b" from the
// hash of "a" gives the hash of "ab". The loop takes bytes as unsigned, so those above 127 do not
// set the high bits of h.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t h = 0xcbf29ce484222325ULL) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// A file's bytes as JSON: a string when they are UTF-8, else {"hex": "..."}.
OrderedJson BytesToJson(const std::string& bytes) {
    // A JSON value can be built from any bytes; only writing it out checks them, hence the dump
    // whose text is thrown away.
    try {
        (void)OrderedJson(bytes).dump();  // throws on bytes that are not UTF-8
        return OrderedJson(bytes);
    } catch (const nlohmann::json::exception&) {
        // Line() writes with a handler that replaces bad bytes, which would silently change the
        // file, so such bytes go in as hex digits: the two bytes 255 and 10 become "ff0a".
        std::string hex;
        hex.reserve(bytes.size() * 2);
        for (unsigned char c : bytes) hex += fmt::format("{:02x}", c);
        return OrderedJson{{"hex", hex}};
    }
}

OrderedJson FilesToJson(const std::map<std::string, std::string>& files) {
    // Made an object explicitly, so that an empty map is written as {} and not as null, which
    // Files() would refuse on reading.
    OrderedJson j = OrderedJson::object();
    for (const auto& [name, bytes] : files) j[name] = BytesToJson(bytes);
    return j;
}

// The reverse of BytesToJson(). An odd number of digits or a capital digit is refused, and out may
// then hold only part of the bytes.
bool BytesFromJson(const Json& j, std::string& out) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    if (!j.is_object() || !j.contains("hex") || !j["hex"].is_string()) return false;
    const std::string hex = j["hex"].get<std::string>();
    if (hex.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // The digits are tested first because std::stoi would also take a sign or a leading space,
        // reading "+f" as 15.
        const std::string pair = hex.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
        out.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    }
    return true;
}

OrderedJson PointJson(const engine::Input::Raw& r) {
    OrderedJson a = OrderedJson::array({r.id, r.screen.x, r.screen.y});
    // Point() expects exactly four entries for a down and three for a move or up, so the two must
    // change together.
    if (r.kind == engine::Input::RawKind::Down) a.push_back(r.isMouse);
    return a;
}

// A relative path that stays inside the save folder.
bool SafeRelative(const std::string& rel) {
    // Works on the normalized path, so "a/../b" counts as "b" and passes, while "a/../../b"
    // becomes "../b" and is refused. The test for an empty text must come before the first part is
    // looked at, since an empty path has none.
    const fs::path p = fs::path(rel).lexically_normal();
    return !rel.empty() && p.is_relative() && *p.begin() != "..";
}

// A name a data folder's file can have: "waves.json", nothing above or below the folder.
bool DataFileName(const std::string& name) {
    constexpr std::string_view kExtension = ".json";
    return name.size() > kExtension.size() && name.size() <= 255 && name.front() != '.' &&
           name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0 &&
           name.find_first_of("/\\") == std::string::npos;
}

// The owner's process id in a scratch folder's name "rowguard-replay-PID-XXXXXX".
std::optional<long> ScratchOwner(std::string_view name) {
    const std::string_view prefix = kScratchPrefix;
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    long pid = 0;
    auto [dash, problem] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (problem != std::errc() || pid <= 0 || dash == name.data() + name.size() || *dash != '-' ||
        dash + 1 == name.data() + name.size())
        return std::nullopt;
    return pid;
}

// What a line that is not JSON has wrong, for the fault.
std::string JsonFault(const engine::JsonProblem& problem) {
    switch (problem.kind) {
        case engine::JsonProblem::Kind::TooDeep:
            return fmt::format("the line {}{}", problem.message,
                               problem.keyPath.empty() ? "" : " (at " + problem.keyPath + ")");
        case engine::JsonProblem::Kind::TooLarge:
            return "the line " + problem.message;
        case engine::JsonProblem::Kind::Syntax:
            break;
    }
    return fmt::format("the line is not JSON ({}: {})", problem.position, problem.message);
}

// Reads one line's object into an event or the start or the end. Throws std::string on a fault.
struct LineReader {
    // Only a reference, so the parsed object must outlive the reader. ParseReplay() keeps it for
    // the whole pass of its loop.
    const Json& j;

    // The text itself is thrown, not a std::exception, so a caller has to catch std::string as
    // ParseReplay() does.
    [[noreturn]] static void Fault(const std::string& what) { throw what; }

    // The test for the key is needed: j is const, and the [] of a const JSON object must not be
    // used with a key that is not there.
    const Json& Need(const char* key) const {
        if (!j.contains(key)) Fault(fmt::format("\"{}\" is missing", key));
        return j[key];
    }
    // Both bounds are included. The callers pass bounds of 0 or more, which the unsigned
    // comparison with hi relies on.
    long long Int(const Json& v, const char* what, long long lo, long long hi) const {
        if (!v.is_number_integer()) Fault(fmt::format("{} must be a whole number", what));
        // A number beyond the signed range turns negative here, 18446744073709551615 into -1, so
        // the unsigned value is compared with hi before n is used.
        const long long n = v.get<long long>();
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
            Fault(fmt::format("{} must be from {} to {}", what, lo, hi));
        if (n < lo || n > hi) Fault(fmt::format("{} must be from {} to {}", what, lo, hi));
        return n;
    }
    float Coordinate(const Json& v, const char* what) const {
        if (!v.is_number()) Fault(fmt::format("{} must be a number", what));
        const double d = v.get<double>();
        // Written as "not inside" rather than "outside", so a NaN, for which both comparisons are
        // false, is refused as well.
        if (!(d > -1e6 && d < 1e6)) Fault(fmt::format("{} is out of range", what));
        return static_cast<float>(d);
    }
    std::string Text(const Json& v, const char* what) const {
        if (!v.is_string()) Fault(fmt::format("{} must be a text", what));
        return v.get<std::string>();
    }
    bool Bool(const Json& v, const char* what) const {
        if (!v.is_boolean()) Fault(fmt::format("{} must be true or false", what));
        return v.get<bool>();
    }
    // The index found is cast to the enum by the callers, which is why the name tables must keep
    // the enum's order.
    int Named(const Json& v, const char* what, const char* const* names, int count) const {
        const std::string name = Text(v, what);
        for (int i = 0; i < count; ++i)
            if (name == names[i]) return i;
        Fault(fmt::format("{} \"{}\" is not known", what, name));
    }
    // [id, x, y] (and isMouse for a down).
    void Point(const Json& v, engine::Input::Raw& raw, bool down) const {
        if (!v.is_array() || v.size() != (down ? 4u : 3u))
            Fault(down ? "a finger down is [id, x, y, isMouse]" : "a finger move or up is [id, x, y]");
        raw.id = static_cast<int>(Int(v[0], "the finger id", 0, 1 << 20));
        raw.screen = {Coordinate(v[1], "x"), Coordinate(v[2], "y")};
        if (down) raw.isMouse = Bool(v[3], "isMouse");
    }

    // Tests the upper limit by itself to give a clearer message than Int() would; a negative frame
    // passes that test and is refused by Int().
    long long Frame() const {
        const Json& f = Need("f");
        if (!f.is_number_integer()) Fault("the frame must be a whole number");
        if (f.is_number_unsigned() ? f.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxReplayFrames)
                                   : f.get<long long>() > kMaxReplayFrames)
            Fault(
                fmt::format("the frame {} lies beyond what a recording can hold ({} frames, some 19 "
                            "days of play)",
                            f.dump(), kMaxReplayFrames));
        return Int(f, "the frame", 0, kMaxReplayFrames);
    }
    // {"name": bytes, ...}: the save folder's files, or the data files (`data`).
    void Files(const Json& v, std::map<std::string, std::string>& out, bool data) const {
        if (!v.is_object())
            Fault(data ? "the data files are an object of texts" : "the files are an object of texts");
        for (const auto& [name, bytes] : v.items()) {
            if (data && !DataFileName(name))
                Fault(fmt::format("the data file \"{}\" is not a file name of a data folder", name));
            if (!data && !SafeRelative(name))
                Fault(fmt::format("the file \"{}\" lies outside the save folder", name));
            if (!BytesFromJson(bytes, out[name]))
                Fault(fmt::format("the {}file \"{}\" is not a text", data ? "data " : "", name));
        }
    }

    ReplayStart Start() const {
        ReplayStart s;
        if (!j.contains("replay")) Fault("the first line is not the start of a recording");
        // Checked before the other keys, so a recording in another format is reported as that and
        // not as one with missing keys.
        if (Int(j["replay"], "the format", 0, 1 << 20) != kFormat)
            Fault(fmt::format("format {} is not one this game reads (it reads {})", j["replay"].dump(),
                              kFormat));
        s.version = Text(Need("version"), "the version");
        const Json& seed = Need("seed");
        // The seed may use all 64 bits, more than Int() can return, so it is tested and read on
        // its own.
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
            Fault("the seed must be a whole number, 0 or more");
        s.seed = seed.get<std::uint64_t>();
        s.platform = Text(Need("platform"), "the platform");
        // The language is the one key of the start line that may be missing; the field then keeps
        // its initial value.
        if (j.contains("language")) {
            s.language = Text(j["language"], "the language");
            if (!ParseLanguage(s.language))
                Fault(fmt::format("the language \"{}\" is not zh or en", s.language));
        }
        s.autoplay = Bool(Need("autoplay"), "autoplay");
        const Json& data = Need("data");
        if (!data.is_object()) Fault("the data is {\"hash\": hash} or {\"hash\": hash, \"files\": {...}}");
        // A second reader on the inner object, so that Need() looks for the key inside "data" and
        // not in the whole line.
        const LineReader inner{data};
        s.dataHash = Text(inner.Need("hash"), "the data hash");
        if (data.contains("files")) {
            Files(data["files"], s.data, true);
            // An empty s.data means that the session ran on the built-in data, so an empty list of
            // files here would be taken for that.
            if (s.data.empty()) Fault("the data carries no files");
        }
        s.clockStart = Int(Need("clock"), "the clock", 0, 1LL << 40);
        s.date = Text(Need("date"), "the date");
        const Json& screen = Need("screen");
        if (!screen.is_array() || screen.size() != 2) Fault("the screen is [width, height]");
        // At least 1, because ApplyReplayFrame() divides touch positions by the recorded size.
        s.width = static_cast<int>(Int(screen[0], "the screen width", 1, 100000));
        s.height = static_cast<int>(Int(screen[1], "the screen height", 1, 100000));
        Files(Need("files"), s.files, false);
        const Json& folders = Need("folders");
        if (!folders.is_array()) Fault("the folders are a list of names");
        for (const Json& f : folders) {
            s.folders.push_back(Text(f, "a folder"));
            if (!SafeRelative(s.folders.back()))
                Fault(fmt::format("the folder \"{}\" lies outside the save folder", s.folders.back()));
        }
        return s;
    }

    // The first known key in the chain decides the kind. The branches for raw input set only
    // raw.kind and count on a new ReplayEvent being of kind Input. A new kind needs a branch here,
    // one in ReplayWriter::Write() and one in ApplyReplayFrame().
    ReplayEvent Event() const {
        ReplayEvent e;
        e.frame = Frame();
        using K = ReplayEvent::Kind;
        using R = engine::Input::RawKind;
        // Press, tap and exp lines must say whether the command was taken, since the replay
        // compares its own answer with that.
        auto ok = [&] { e.ok = Bool(Need("ok"), "ok"); };
        if (j.contains("down")) {
            e.raw.kind = R::Down;
            Point(j["down"], e.raw, true);
        } else if (j.contains("move")) {
            e.raw.kind = R::Move;
            Point(j["move"], e.raw, false);
        } else if (j.contains("up")) {
            e.raw.kind = R::Up;
            Point(j["up"], e.raw, false);
        } else if (j.contains("action")) {
            e.raw.kind = R::Action;
            e.raw.action = static_cast<engine::InputAction>(
                Named(j["action"], "the action", kActionNames, engine::kInputActionCount));
            e.raw.pressed = Bool(Need("pressed"), "pressed");
            e.raw.source = static_cast<engine::InputSource>(
                Named(Need("source"), "the source", kSourceNames, engine::kInputSourceCount));
        } else if (j.contains("cancel")) {
            e.raw.kind = R::Cancel;
        } else if (j.contains("control")) {
            e.raw.kind = R::Control;
            e.raw.code = static_cast<int>(Int(j["control"], "the control", 0, 1 << 16));
            e.raw.pressed = Bool(Need("pressed"), "pressed");
            e.raw.source = static_cast<engine::InputSource>(
                Named(Need("source"), "the source", kSourceNames, engine::kInputSourceCount));
        } else if (j.contains("press")) {
            e.kind = K::Press;
            e.text = Text(j["press"], "the press");
            ok();
        } else if (j.contains("tap")) {
            e.kind = K::Tap;
            e.text = Text(j["tap"], "the tap");
            ok();
        } else if (j.contains("exp")) {
            e.kind = K::Exp;
            e.amount = static_cast<int>(Int(j["exp"], "the experience", 1, 1'000'000'000));
            ok();
        } else if (j.contains("app")) {
            const std::string what = Text(j["app"], "app");
            if (what != "hidden" && what != "shown") Fault("app is \"hidden\" or \"shown\"");
            e.kind = what == "hidden" ? K::AppHidden : K::AppShown;
        } else if (j.contains("screen")) {
            e.kind = K::Screen;
            const Json& s = j["screen"];
            if (!s.is_array() || s.size() != 2) Fault("the screen is [width, height]");
            e.width = static_cast<int>(Int(s[0], "the screen width", 1, 100000));
            e.height = static_cast<int>(Int(s[1], "the screen height", 1, 100000));
        } else if (j.contains("time")) {
            e.kind = K::Time;
            const Json& t = j["time"];
            if (!t.is_array() || t.size() != 2) Fault("the time is [unix seconds, date]");
            e.seconds = Int(t[0], "the time", 0, 1LL << 40);
            e.text = Text(t[1], "the date");
        } else if (j.contains("hash")) {
            e.kind = K::Check;
            e.text = Text(j["hash"], "the hash");
        } else {
            // An unknown line is refused rather than skipped, because a run without one of its
            // inputs would no longer be the recorded one.
            Fault("the line is no input this game knows");
        }
        return e;
    }

    ReplayEnd End() const {
        ReplayEnd end;
        end.frame = Frame();
        // Read without Need(), because ParseReplay() calls End() only for a line that has this
        // key.
        const Json& e = j["end"];
        if (!e.is_object()) Fault("the end is {\"state\": hash, \"save\": hash}");
        const LineReader inner{e};
        end.stateHash = Text(inner.Need("state"), "the state hash");
        end.saveHash = Text(inner.Need("save"), "the save hash");
        return end;
    }
};

}  // namespace

// ---- checks and hashes ----

std::string ReplayHash(const std::string& text) { return fmt::format("{:016x}", Fnv1a(text)); }

// The hash of the previous check is the starting value for this line's content, so changing,
// adding or removing a line breaks the check of what follows. The result is padded to 16 digits, a
// length ParseReplay() counts on.
std::string ReplayLineCheck(const std::string& previousCheck, const std::string& content) {
    return fmt::format("{:016x}", Fnv1a(content, Fnv1a(previousCheck + "\n")));
}

// ---- the save folder ----

const std::vector<std::string>& ReplaySaveFiles() {
    static const std::vector<std::string> files = {"SaveDatadata.json", "wx/data.txt",
                                                   "wx/cloud/userdata.json"};
    return files;
}

const std::vector<std::string>& ReplaySaveFolders() {
    // Only the presence of these folders is recorded, not what is in them.
    static const std::vector<std::string> folders = {"SaveData"};
    return folders;
}

// The folder must end in a separator, as the names are joined to it directly. A file that does not
// exist is left out, so it is absent in the replay's new folder too.
void CaptureSaveFolder(const std::string& folder, ReplayStart& start) {
    for (const std::string& name : ReplaySaveFiles()) {
        std::error_code ec;
        if (!fs::is_regular_file(folder + name, ec)) continue;
        if (auto text = engine::AtomicFile::Read(folder + name)) start.files[name] = *text;
    }
    for (const std::string& name : ReplaySaveFolders()) {
        std::error_code ec;
        if (fs::is_directory(folder + name, ec)) start.folders.push_back(name);
    }
}

// Stops at the first failure and leaves what it has already written. As in CaptureSaveFolder(),
// the folder must end in a separator.
bool RestoreSaveFolder(const std::string& folder, const ReplayStart& start, std::string& error) {
    std::error_code ec;
    for (const std::string& name : start.folders) {
        fs::create_directories(folder + name, ec);
        if (ec) {
            error = fmt::format("cannot make the folder {}{}: {}", folder, name, ec.message());
            return false;
        }
    }
    for (const auto& [name, bytes] : start.files) {
        const fs::path path = fs::path(folder + name);
        // "wx/cloud/userdata.json" needs wx/cloud first. The call also returns false when the
        // folder is already there, so ec tells of a failure, not the result.
        fs::create_directories(path.parent_path(), ec);
        std::string why;
        if (ec || !engine::AtomicFile::Write(path.string(), bytes, &why)) {
            error = fmt::format("cannot write {}: {}", path.string(), ec ? ec.message() : why);
            return false;
        }
    }
    return true;
}

// ---- the data and the game ----

std::string ReplayDataHash(const std::map<std::string, std::string>& files) {
    // The map is sorted by name, so the order in which a folder lists its files does not matter. A
    // file "a.json" of 2 bytes adds "\n6:2:a.json\n" and then its bytes.
    std::uint64_t h = Fnv1a("rowguard data");
    for (const auto& [name, bytes] : files) {
        // Lengths first, so that no two different sets of files run together into one text.
        h = Fnv1a(fmt::format("\n{}:{}:{}\n", name.size(), bytes.size(), name), h);
        h = Fnv1a(bytes, h);
    }
    return fmt::format("{:016x}", h);
}

std::map<std::string, std::string> BuiltInDataFiles() {
    std::map<std::string, std::string> files;
    // The ending is added so that the names equal those CaptureDataFolder() finds on disk; without
    // it the same data would give another hash.
    for (const EmbeddedDataFile& f : EmbeddedDataFiles())
        files.emplace(std::string(f.name) + ".json", std::string(f.text));
    return files;
}

// Reads the files directly in the folder, not those in subfolders. start is changed only after all
// of them were read, so a failure leaves it as it was.
bool CaptureDataFolder(const std::string& folder, ReplayStart& start, std::string& error) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // An error in opening or in moving on ends the loop through ec and is reported after it, so a
    // listing cut short is not taken for the whole folder.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A separate error code, so that a failed query about one entry does not end the loop as a
        // failure of the listing.
        std::error_code kindError;
        if (!DataFileName(name) || !it->is_regular_file(kindError)) continue;
        std::string why;
        std::optional<std::string> bytes = engine::AtomicFile::Read(it->path().string(), &why);
        if (!bytes) {
            error = fmt::format("cannot keep the data file in the recording: {}", why);
            return false;
        }
        files.emplace(name, std::move(*bytes));
    }
    if (ec) {
        error = fmt::format("cannot keep the data folder '{}' in the recording: {}", folder, ec.message());
        return false;
    }
    start.dataHash = ReplayDataHash(files);
    start.data.clear();
    // The built-in data needs no copy: the hash says it is the same.
    if (start.dataHash != ReplayDataHash(BuiltInDataFiles())) start.data = std::move(files);
    return true;
}

// The names have no folders in them, so no subfolders are made. StartReplay() makes the folder
// itself beforehand when there is data to write.
bool RestoreDataFolder(const std::string& folder, const ReplayStart& start, std::string& error) {
    for (const auto& [name, bytes] : start.data) {
        const std::string path = (fs::path(folder) / name).string();
        std::string why;
        if (!engine::AtomicFile::Write(path, bytes, &why)) {
            error = fmt::format("cannot write the recording's data file {}: {}", path, why);
            return false;
        }
    }
    return true;
}

// The version must be exactly the same. After that, data carried in the recording only has to
// match its own hash, while a recording without data must have been made on this game's built-in
// data.
bool ReplayFitsGame(const ReplayStart& start, const ReplayGame& game, std::string& error) {
    if (start.version != game.version) {
        error = fmt::format(
            "the recording was made by version {} of the game, and this is version {}: it cannot play "
            "the same",
            start.version.empty() ? "(none)" : start.version, game.version);
        return false;
    }
    if (!start.data.empty()) {
        const std::string carried = ReplayDataHash(start.data);
        if (carried != start.dataHash) {
            error = fmt::format(
                "the data files the recording carries do not match its data hash (hash {}, "
                "recorded {})",
                carried, start.dataHash);
            return false;
        }
        return true;
    }
    if (start.dataHash != game.builtInDataHash) {
        error = fmt::format(
            "the recording was made on other data than this game's built-in data (data hash {}, this "
            "game's {}), and carries none",
            start.dataHash, game.builtInDataHash);
        return false;
    }
    return true;
}

// ---- scratch folders ----

std::string MakeReplayScratchFolder(const std::string& parent, std::string& error) {
    // The process id goes into the name so that ScratchOwner() can later tell whether the maker
    // still runs.
    std::string pattern =
        (fs::path(parent) / fmt::format("{}{}-XXXXXX", kScratchPrefix, static_cast<long>(::getpid())))
            .string();
    // mkdtemp() replaces the six X in place and makes the folder, so it needs the writable buffer
    // of pattern, which then holds the real name.
    if (!::mkdtemp(pattern.data())) {
        error = fmt::format("cannot make a scratch folder for the replay in {}: {}", parent,
                            std::strerror(errno));
        return {};
    }
    return pattern + "/";
}

// Returns how many folders were removed. A failure is not reported, neither in listing the parent
// nor in removing a folder, as the replay does not depend on this cleanup.
int RemoveStaleReplayFolders(const std::string& parent) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<long> owner = ScratchOwner(name);
        if (!owner || *owner == static_cast<long>(::getpid())) continue;
        // Only a process that is certainly gone: "no such process", not "not yours to signal".
        if (::kill(static_cast<pid_t>(*owner), 0) == 0 || errno != ESRCH) continue;
        // Only a real folder of ours: never one behind a link, never another user's.
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        std::error_code removeError;
        // remove_all() returns the largest value of its type on an error, so a folder removed only
        // in part is not counted.
        if (fs::remove_all(it->path(), removeError) != static_cast<std::uintmax_t>(-1) && !removeError) {
            ++removed;
            engine::Log::Info("removed {}, left by a replay that did not finish", it->path().string());
        }
    }
    return removed;
}

// ---- writing ----

std::unique_ptr<ReplayWriter> ReplayWriter::Open(const std::string& path, const ReplayStart& start,
                                                 std::string& error) {
    // Opening with "w" empties a file that is already there, even if writing the start line fails
    // afterwards.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = fmt::format("cannot write the recording '{}': {}", path, std::strerror(errno));
        return nullptr;
    }
    // From here on the writer owns the file, so the early return below closes it through the
    // destructor.
    std::unique_ptr<ReplayWriter> writer(new ReplayWriter(file, path));
    OrderedJson data{{"hash", start.dataHash}};
    if (!start.data.empty()) data["files"] = FilesToJson(start.data);
    writer->Line(OrderedJson{{"replay", kFormat},
                             {"version", start.version},
                             {"seed", start.seed},
                             {"platform", start.platform},
                             {"language", start.language},
                             {"autoplay", start.autoplay},
                             {"data", data},
                             {"clock", start.clockStart},
                             {"date", start.date},
                             {"screen", {start.width, start.height}},
                             {"files", FilesToJson(start.files)},
                             {"folders", start.folders}});
    if (!writer->good()) {
        error = fmt::format("cannot write the recording '{}'", path);
        return nullptr;
    }
    return writer;
}

ReplayWriter::~ReplayWriter() {
    if (file_) std::fclose(file_);
}

// The check is taken over the object with its closing brace, before the check key is added;
// ParseReplay() rebuilds exactly that text.
void ReplayWriter::Line(const OrderedJson& object) {
    // Text that is not UTF-8 is replaced here instead of throwing, so an odd event text cannot end
    // the session.
    const std::string content = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    check_ = ReplayLineCheck(check_, content);
    const std::string line = content.substr(0, content.size() - 1) + kCheckKey + check_ + "\"}\n";
    // Each line is flushed at once, so a crash loses at most the line being written. Once false,
    // good_ is not set back by later lines, so asking at the end covers the whole recording.
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) good_ = false;
}

// The keys written here are those LineReader::Event() looks for, so the two must be changed
// together.
void ReplayWriter::Write(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    using R = engine::Input::RawKind;
    OrderedJson j{{"f", e.frame}};
    switch (e.kind) {
        case K::Input:
            switch (e.raw.kind) {
                case R::Down:
                    j["down"] = PointJson(e.raw);
                    break;
                case R::Move:
                    j["move"] = PointJson(e.raw);
                    break;
                case R::Up:
                    j["up"] = PointJson(e.raw);
                    break;
                case R::Action:
                    j["action"] = kActionNames[static_cast<int>(e.raw.action)];
                    j["pressed"] = e.raw.pressed;
                    j["source"] = kSourceNames[static_cast<int>(e.raw.source)];
                    break;
                case R::Cancel:
                    j["cancel"] = true;
                    break;
                case R::Control:
                    j["control"] = e.raw.code;
                    j["pressed"] = e.raw.pressed;
                    j["source"] = kSourceNames[static_cast<int>(e.raw.source)];
                    break;
            }
            break;
        case K::Press:
            j["press"] = e.text;
            j["ok"] = e.ok;
            break;
        case K::Tap:
            j["tap"] = e.text;
            j["ok"] = e.ok;
            break;
        case K::Exp:
            j["exp"] = e.amount;
            j["ok"] = e.ok;
            break;
        case K::AppHidden:
            j["app"] = "hidden";
            break;
        case K::AppShown:
            j["app"] = "shown";
            break;
        case K::Screen:
            j["screen"] = {e.width, e.height};
            break;
        case K::Time:
            j["time"] = {e.seconds, e.text};
            break;
        case K::Check:
            j["hash"] = e.text;
            break;
    }
    Line(j);
}

// Must be the last line written, as ParseReplay() refuses anything after it. The file stays open
// until the writer is destroyed.
void ReplayWriter::Finish(const ReplayEnd& end) {
    Line(OrderedJson{{"f", end.frame}, {"end", {{"state", end.stateHash}, {"save", end.saveHash}}}});
}

// ---- reading ----

bool ParseReplay(const std::string& text, const std::string& label, Replay& out, std::string& error) {
    // Clears what an earlier call left. After a failure out can hold the lines read so far, so it
    // is to be used only when the result is true.
    out = Replay{};
    // Starts empty, as the writer's check_ must for its first line, or the chain would not match
    // from the start.
    std::string previous;
    long long lastFrame = 0;
    bool haveStart = false;
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        ++number;
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) break;  // a last line cut short: the game died while writing it
        // A file moved through a system with CRLF line ends reads the same.
        const std::size_t lineEnd = nl > pos && text[nl - 1] == '\r' ? nl - 1 : nl;
        const std::string line = text.substr(pos, lineEnd - pos);
        pos = nl + 1;
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}: line {}: {}", label, number, what);
            return false;
        };
        if (out.end) return fail("the recording goes on after its end line");
        const std::size_t at = line.rfind(kCheckKey);
        const std::size_t keyLength = std::strlen(kCheckKey);
        // After the key there must be exactly 16 hash digits and the two closing characters, 18 in
        // all, so a line with anything added behind the check is refused.
        if (at == std::string::npos || line.size() != at + keyLength + 16 + 2 ||
            line.compare(line.size() - 2, 2, "\"}"))
            return fail("the line has no check at its end; it was not written by the game");
        const std::string content = line.substr(0, at) + "}";
        const std::string check = line.substr(at + keyLength, 16);
        // Compared before the JSON is parsed, so an edited line is reported as changed even when
        // the edit also broke its syntax.
        if (check != ReplayLineCheck(previous, content))
            return fail(
                "the line was changed after it was recorded, or a line before it was added or "
                "taken out (its check does not match)");
        previous = check;
        engine::JsonProblem problem;
        const std::optional<Json> parsed = engine::JsonText::Parse<Json>(content, &problem);
        if (!parsed) return fail(JsonFault(problem));
        const Json& j = *parsed;
        if (!j.is_object()) return fail("the line is not a JSON object");
        try {
            LineReader r{j};
            if (!haveStart) {
                out.start = r.Start();
                haveStart = true;
            } else if (j.contains("end")) {
                out.end = r.End();
                out.endLine = number;
                if (out.end->frame < lastFrame)
                    return fail("the end comes before the frame of the line above");
            } else {
                ReplayEvent e = r.Event();
                // Equal frames are allowed, since several inputs can fall in one frame; they are
                // replayed in the order of their lines.
                if (e.frame < lastFrame) return fail("the frame goes back in time");
                e.line = number;
                lastFrame = e.frame;
                out.events.push_back(std::move(e));
            }
        } catch (const std::string& what) {
            return fail(what);
        }
    }
    // Also reached when the file holds nothing but a start line cut short, because a line without
    // its line end is not read.
    if (!haveStart) {
        error = fmt::format("{}: the file is empty; it is not a recording", label);
        return false;
    }
    return true;
}

bool ReadReplay(const std::string& path, Replay& out, std::string& error) {
    std::string why;
    std::optional<std::string> text = engine::AtomicFile::Read(path, &why);
    if (!text) {
        error = fmt::format("cannot read the recording '{}': {}", path, why);
        return false;
    }
    return ParseReplay(*text, path, out, error);
}

// ---- the clock ----

SessionClock::SessionClock(std::int64_t startSeconds, std::string date)
    : seconds_(startSeconds), date_(std::move(date)), previous_(Install(this)) {}

// Puts back the clock that was replaced, so session clocks must be destroyed in the reverse order
// of their making.
SessionClock::~SessionClock() { Install(previous_); }

// Returns true when the time has changed since the last call, which tells the caller to write it
// down. Between calls the held values stay put, so all who ask get the same time.
bool SessionClock::Sample() {
    // The replaced clock: the real one, or a test's.
    const std::int64_t seconds = previous_->UnixSeconds();
    std::string date = previous_->ShortDate();
    if (seconds == seconds_ && date == date_) return false;
    seconds_ = seconds;
    date_ = std::move(date);
    return true;
}

// Takes the time from a recorded line. A replay uses this in place of Sample(), which would
// overwrite it with the time of the replaced clock.
void SessionClock::Set(std::int64_t seconds, std::string date) {
    seconds_ = seconds;
    date_ = std::move(date);
}

}  // namespace rg
