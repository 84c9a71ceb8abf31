#include "app/Replay.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/Language.h"
#include "engine/base/AtomicFile.h"

namespace rg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kFormat = 1;
constexpr const char* kCheckKey = ",\"check\":\"";

const char* const kActionNames[] = {"MoveLeft", "MoveRight", "Rotate", "Drop",  "Pause",
                                    "Confirm",  "Back",      "Fullscreen", "Up", "Down",
                                    "Left",     "Right",     "Pick1",  "Pick2", "Pick3"};
static_assert(std::size(kActionNames) == engine::kInputActionCount);
const char* const kSourceNames[] = {"Keyboard", "Controller"};

std::uint64_t Fnv1a(const std::string& text, std::uint64_t h = 0xcbf29ce484222325ULL) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// A file's bytes as JSON: a string when they are UTF-8, else {"hex": "..."}.
Json BytesToJson(const std::string& bytes) {
    try {
        return Json::parse(Json(bytes).dump());
    } catch (const nlohmann::json::exception&) {
        std::string hex;
        for (unsigned char c : bytes) hex += fmt::format("{:02x}", c);
        return Json{{"hex", hex}};
    }
}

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
        const std::string pair = hex.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
        out.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    }
    return true;
}

Json PointJson(const engine::Input::Raw& r) {
    Json a = Json::array({r.id, r.screen.x, r.screen.y});
    if (r.kind == engine::Input::RawKind::Down) a.push_back(r.isMouse);
    return a;
}

// A relative path that stays inside the save folder.
bool SafeRelative(const std::string& rel) {
    const fs::path p = fs::path(rel).lexically_normal();
    return !rel.empty() && p.is_relative() && *p.begin() != "..";
}

// Reads one line's object into an event or the start or the end. Throws std::string on a fault.
struct LineReader {
    const Json& j;

    [[noreturn]] static void Fault(const std::string& what) { throw what; }

    const Json& Need(const char* key) const {
        if (!j.contains(key)) Fault(fmt::format("\"{}\" is missing", key));
        return j[key];
    }
    long long Int(const Json& v, const char* what, long long lo, long long hi) const {
        if (!v.is_number_integer()) Fault(fmt::format("{} must be a whole number", what));
        const long long n = v.get<long long>();
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
            Fault(fmt::format("{} must be from {} to {}", what, lo, hi));
        if (n < lo || n > hi) Fault(fmt::format("{} must be from {} to {}", what, lo, hi));
        return n;
    }
    float Coordinate(const Json& v, const char* what) const {
        if (!v.is_number()) Fault(fmt::format("{} must be a number", what));
        const double d = v.get<double>();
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

    ReplayStart Start() const {
        ReplayStart s;
        if (!j.contains("replay")) Fault("the first line is not the start of a recording");
        if (Int(j["replay"], "the format", 0, 1 << 20) != kFormat)
            Fault(fmt::format("format {} is not one this game reads (it reads {})", j["replay"].dump(),
                              kFormat));
        const Json& seed = Need("seed");
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
            Fault("the seed must be a whole number, 0 or more");
        s.seed = seed.get<std::uint64_t>();
        s.platform = Text(Need("platform"), "the platform");
        if (j.contains("language")) {
            s.language = Text(j["language"], "the language");
            if (!ParseLanguage(s.language))
                Fault(fmt::format("the language \"{}\" is not zh or en", s.language));
        }
        s.autoplay = Bool(Need("autoplay"), "autoplay");
        s.dataDir = Text(Need("data"), "the data folder");
        s.clockStart = Int(Need("clock"), "the clock", 0, 1LL << 40);
        s.date = Text(Need("date"), "the date");
        const Json& screen = Need("screen");
        if (!screen.is_array() || screen.size() != 2) Fault("the screen is [width, height]");
        s.width = static_cast<int>(Int(screen[0], "the screen width", 1, 100000));
        s.height = static_cast<int>(Int(screen[1], "the screen height", 1, 100000));
        const Json& files = Need("files");
        if (!files.is_object()) Fault("the files are an object of texts");
        for (const auto& [name, bytes] : files.items()) {
            if (!SafeRelative(name)) Fault(fmt::format("the file \"{}\" lies outside the save folder", name));
            if (!BytesFromJson(bytes, s.files[name]))
                Fault(fmt::format("the file \"{}\" is not a text", name));
        }
        const Json& folders = Need("folders");
        if (!folders.is_array()) Fault("the folders are a list of names");
        for (const Json& f : folders) {
            s.folders.push_back(Text(f, "a folder"));
            if (!SafeRelative(s.folders.back()))
                Fault(fmt::format("the folder \"{}\" lies outside the save folder", s.folders.back()));
        }
        return s;
    }

    ReplayEvent Event() const {
        ReplayEvent e;
        e.frame = Int(Need("f"), "the frame", 0, 1LL << 40);
        using K = ReplayEvent::Kind;
        using R = engine::Input::RawKind;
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
        } else if (j.contains("hash")) {
            e.kind = K::Check;
            e.text = Text(j["hash"], "the hash");
        } else {
            Fault("the line is no input this game knows");
        }
        return e;
    }

    ReplayEnd End() const {
        ReplayEnd end;
        end.frame = Int(Need("f"), "the frame", 0, 1LL << 40);
        const Json& e = j["end"];
        if (!e.is_object()) Fault("the end is {\"state\": hash, \"save\": hash}");
        LineReader inner{e};
        end.stateHash = Text(inner.Need("state"), "the state hash");
        end.saveHash = Text(inner.Need("save"), "the save hash");
        return end;
    }
};

}  // namespace

// ---- checks and hashes ----

std::string ReplayHash(const std::string& text) { return fmt::format("{:016x}", Fnv1a(text)); }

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
    static const std::vector<std::string> folders = {"SaveData"};
    return folders;
}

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
        fs::create_directories(path.parent_path(), ec);
        std::string why;
        if (ec || !engine::AtomicFile::Write(path.string(), bytes, &why)) {
            error = fmt::format("cannot write {}: {}", path.string(), ec ? ec.message() : why);
            return false;
        }
    }
    return true;
}

// ---- writing ----

std::unique_ptr<ReplayWriter> ReplayWriter::Open(const std::string& path, const ReplayStart& start,
                                                 std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = fmt::format("cannot write the recording '{}': {}", path, std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<ReplayWriter> writer(new ReplayWriter(file, path));
    Json files = Json::object();
    for (const auto& [name, bytes] : start.files) files[name] = BytesToJson(bytes);
    writer->Line(Json{{"replay", kFormat},
                      {"seed", start.seed},
                      {"platform", start.platform},
                      {"language", start.language},
                      {"autoplay", start.autoplay},
                      {"data", start.dataDir},
                      {"clock", start.clockStart},
                      {"date", start.date},
                      {"screen", {start.width, start.height}},
                      {"files", files},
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

void ReplayWriter::Line(const Json& object) {
    const std::string content = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    check_ = ReplayLineCheck(check_, content);
    const std::string line = content.substr(0, content.size() - 1) + kCheckKey + check_ + "\"}\n";
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) good_ = false;
}

void ReplayWriter::Write(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    using R = engine::Input::RawKind;
    Json j{{"f", e.frame}};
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
        case K::Check:
            j["hash"] = e.text;
            break;
    }
    Line(j);
}

void ReplayWriter::Finish(const ReplayEnd& end) {
    Line(Json{{"f", end.frame}, {"end", {{"state", end.stateHash}, {"save", end.saveHash}}}});
}

// ---- reading ----

bool ParseReplay(const std::string& text, const std::string& label, Replay& out, std::string& error) {
    out = Replay{};
    std::string previous;
    long long lastFrame = 0;
    bool haveStart = false;
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        ++number;
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) break;  // a last line cut short: the game died while writing it
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}: line {}: {}", label, number, what);
            return false;
        };
        if (out.end) return fail("the recording goes on after its end line");
        const std::size_t at = line.rfind(kCheckKey);
        const std::size_t keyLength = std::strlen(kCheckKey);
        if (at == std::string::npos || line.size() != at + keyLength + 16 + 2 ||
            line.compare(line.size() - 2, 2, "\"}"))
            return fail("the line has no check at its end; it was not written by the game");
        const std::string content = line.substr(0, at) + "}";
        const std::string check = line.substr(at + keyLength, 16);
        if (check != ReplayLineCheck(previous, content))
            return fail(
                "the line was changed after it was recorded, or a line before it was added or "
                "taken out (its check does not match)");
        previous = check;
        Json j = Json::parse(content, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("the line is not a JSON object");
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
                if (e.frame < lastFrame) return fail("the frame goes back in time");
                e.line = number;
                lastFrame = e.frame;
                out.events.push_back(std::move(e));
            }
        } catch (const std::string& what) {
            return fail(what);
        }
    }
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

ReplayClock::ReplayClock(std::int64_t startSeconds, std::string date, std::function<long long()> frames)
    : start_(startSeconds), date_(std::move(date)), frames_(std::move(frames)), previous_(Install(this)) {}

ReplayClock::~ReplayClock() { Install(previous_); }

std::int64_t ReplayClock::UnixSeconds() const { return start_ + frames_() / 60; }

}  // namespace rg
