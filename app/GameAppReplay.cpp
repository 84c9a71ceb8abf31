// The app's recording and replaying of a session (see app/Replay.h): what is written at the
// start, at each input and check, and at the end, and the replay's own frame loop.

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/GameApp.h"
#include "board/BoardBot.h"
#include "common/BuildInfo.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "scenes/GameSetup.h"

namespace rg {

// Reads the recording and checks that it fits the game before touching options_, so one that
// cannot be played leaves the seed, platform and folders as they were. A later failure can leave
// options_ half changed, so the app must not go on when this returns false.
bool GameApp::StartReplay(std::string& error) {
    replay_ = std::make_unique<Replay>();
    if (!ReadReplay(options_.replay, *replay_, error)) {
        error = "rowguard: " + error;
        return false;
    }
    const ReplayStart& start = replay_->start;
    std::string why;
    if (!ReplayFitsGame(start, {BuildInfo::Version(), ReplayDataHash(BuiltInDataFiles())}, why)) {
        error = fmt::format("rowguard: {}: {}", options_.replay, why);
        return false;
    }
    // The seed, platform, language and autoplay of the recording replace whatever options_ held,
    // since the run must start from the same values to reach the same states.
    options_.seed = start.seed;
    options_.seedGiven = true;
    options_.platform = start.platform;
    options_.language = ParseLanguage(start.language);
    options_.autoplay = start.autoplay;

    // The scratch folder holds the recorded save (save/) and the data it carries (data/).
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "rowguard: no folder for temporary files to play the replay in: " + ec.message();
        return false;
    }
    RemoveStaleReplayFolders(temporary.string());
    scratchDir_ = MakeReplayScratchFolder(temporary.string(), why);
    if (scratchDir_.empty()) {
        error = "rowguard: " + why;
        return false;
    }
    const std::string saveDir = scratchDir_ + "save/";
    const std::string dataDir = scratchDir_ + "data/";
    std::filesystem::create_directory(saveDir, ec);
    if (!ec && !start.data.empty()) std::filesystem::create_directory(dataDir, ec);
    if (ec) {
        error = fmt::format("rowguard: cannot make the replay's scratch folders in {}: {}", scratchDir_,
                            ec.message());
        return false;
    }
    if (!RestoreSaveFolder(saveDir, start, why) || !RestoreDataFolder(dataDir, start, why)) {
        error = "rowguard: " + why;
        return false;
    }
    options_.saveDir = saveDir;
    // An empty dataDir stands for the built-in data, as in StartRecording(); ReplayFitsGame() has
    // already matched that data by its hash.
    options_.dataDir = start.data.empty() ? std::string() : dataDir;
    recordedWidth_ = start.width;
    recordedHeight_ = start.height;
    return true;
}

// The save folder and screen size are taken as they are now, so this must run before the session
// changes them.
bool GameApp::StartRecording(const std::string& path, std::string& error) {
    ReplayStart start;
    start.seed = options_.seed;
    start.platform = options_.platform;
    start.language = LanguageCode(CurrentLanguage());
    start.autoplay = options_.autoplay;
    start.version = BuildInfo::Version();
    if (options_.dataDir.empty()) {
        start.dataHash = ReplayDataHash(BuiltInDataFiles());
    } else if (!CaptureDataFolder(options_.dataDir, start, error)) {
        error = "rowguard: " + error;
        return false;
    }
    // Read from the clock in use before SessionClock takes its place further down, so the
    // recording starts with the very time that clock will hold.
    start.clockStart = Clock::Current().UnixSeconds();
    start.date = Clock::Current().ShortDate();
    start.width = engine::Screen::width;
    start.height = engine::Screen::height;
    CaptureSaveFolder(engine::Paths::PersistentDataPath(), start);
    recorder_ = ReplayWriter::Open(path, start, error);
    if (!recorder_) {
        error = "rowguard: " + error;
        return false;
    }
    recordPath_ = path;
    recordedWidth_ = start.width;
    recordedHeight_ = start.height;
    // The player's own time, held for each frame and written down whenever it changes.
    clock_ = std::make_unique<SessionClock>(start.clockStart, start.date);
    // Input is written as it is fed, in pixels of the current screen, which is why later size
    // changes need lines of their own.
    world_->input().onFeed = [this](const engine::Input::Raw& raw) { Record(ReplayEvent::Fed(raw)); };
    return true;
}

// Stamps the event with the number of frames stepped so far. ApplyReplayFrame() compares the same
// counter before the next step, so an input recorded at 120 takes effect at 120 again. Without a
// recorder this does nothing, so callers need not ask first.
void GameApp::Record(ReplayEvent event) {
    if (!recorder_) return;
    event.frame = framesStepped_;
    recorder_->Write(event);
}

void GameApp::RecordScreen() {
    if (engine::Screen::width == recordedWidth_ && engine::Screen::height == recordedHeight_) return;
    recordedWidth_ = engine::Screen::width;
    recordedHeight_ = engine::Screen::height;
    Record(ReplayEvent::ScreenSize(recordedWidth_, recordedHeight_));
}

std::string GameApp::StateText() {
    nlohmann::json j = DescribeState(*world_);
    j.erase("audio");  // what the speakers got differs between a window and headless
    // The speed switch shows the player's setting, which never changes the game.
    if (auto hud = j.find("hud"); hud != j.end() && hud->is_object()) hud->erase("speed");
    j["frame"] = framesStepped_;
    // The random generator's state gives away a run that has drawn a different number of values
    // even while the world still looks the same.
    j["random"] = world_->random().State();
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string GameApp::SaveRecordText() {
    std::string text, error;
    return CurrentSaveText(*world_, text, error) ? text : std::string();
}

// OnAppQuit() comes first so that the hashes cover what quitting does to the world and the save.
// RunReplay() also takes its hashes after this call, so both sides are compared at the same point.
void GameApp::FinishSession() {
    OnAppQuit(*world_);
    if (!recorder_) return;
    recorder_->Finish({framesStepped_, ReplayHash(StateText()), ReplayHash(SaveRecordText())});
    if (recorder_->good()) return;
    // With no record option a failed write is only logged and the exit code stays. A recording
    // that was asked for turns exit code 0 into 1, but does not replace another error code.
    if (options_.record.empty()) {
        engine::Log::Warn("session recording: '{}' could not be written whole", recordPath_);
        return;
    }
    std::fprintf(stderr, "rowguard: the recording '%s' could not be written whole\n", recordPath_.c_str());
    if (exitCode_ == 0) exitCode_ = 1;
}

// The result is false in every case, so ApplyReplayFrame() can report and stop in one statement.
bool GameApp::ReplayDiverged(const ReplayEvent& event, const std::string& what) {
    std::fprintf(stderr, "rowguard: %s: line %d, frame %lld: %s\n", options_.replay.c_str(), event.line,
                 event.frame, what.c_str());
    return false;
}

// Applies the current frame's events in file order and leaves nextEvent_ at the first event of a
// later frame. ParseReplay() refuses frames that go back, so one pass through the list is enough.
// In the switch, continue moves on to the next event, while break leads to the comparison of ok
// below it.
bool GameApp::ApplyReplayFrame() {
    using K = ReplayEvent::Kind;
    const std::vector<ReplayEvent>& events = replay_->events;
    for (; nextEvent_ < events.size() && events[nextEvent_].frame == framesStepped_; ++nextEvent_) {
        const ReplayEvent& e = events[nextEvent_];
        std::string error;
        bool ok = true;
        switch (e.kind) {
            case K::Input: {
                engine::Input::Raw raw = e.raw;
                // A window of another size sees the same touch at the same place of the picture.
                if (engine::Screen::width != recordedWidth_ || engine::Screen::height != recordedHeight_) {
                    // A touch at x 100 in a recorded width of 400 becomes 200 in a window 800
                    // wide. The divisor is not 0, as the reader refuses sizes below 1.
                    raw.screen.x *=
                        static_cast<float>(engine::Screen::width) / static_cast<float>(recordedWidth_);
                    raw.screen.y *=
                        static_cast<float>(engine::Screen::height) / static_cast<float>(recordedHeight_);
                }
                world_->input().Feed(raw);
                continue;
            }
            case K::Press:
                ok = PressCommand(e.text, error);
                break;
            case K::Tap:
                ok = Tap(e.text, error);
                break;
            case K::Exp:
                ok = AddBattleExp(e.amount, error);
                break;
            case K::AppHidden:
                OnAppHidden(*world_);
                continue;
            case K::AppShown:
                OnAppShown(*world_);
                continue;
            case K::Screen:
                // From here on touches are in pixels of the new size. A headless run takes that
                // size itself; a window keeps its own and has the touches scaled.
                recordedWidth_ = e.width;
                recordedHeight_ = e.height;
                if (options_.headless) {
                    engine::Screen::width = e.width;
                    engine::Screen::height = e.height;
                }
                continue;
            case K::Time:
                clock_->Set(e.seconds, e.text);
                continue;
            case K::Check: {
                const std::string now = ReplayHash(StateText());
                if (now != e.text)
                    return ReplayDiverged(e, "the game state differs from the recording's (hash " + now +
                                                 ", recorded " + e.text +
                                                 "); the run went its own way in the 60 frames before");
                ++checksMatched_;
                continue;
            }
        }
        // A command refused in both runs is a match; only a different answer shows that the run
        // has left the recording.
        if (ok != e.ok) {
            const char* name = e.kind == K::Press ? "press" : e.kind == K::Tap ? "tap" : "exp";
            const std::string what = e.kind == K::Exp ? std::to_string(e.amount) : e.text;
            return ReplayDiverged(e, fmt::format("'{} {}' was {} in the recording and is {} now{}", name,
                                                 what, e.ok ? "taken" : "refused", ok ? "taken" : "refused",
                                                 error.empty() ? "" : " (" + error + ")"));
        }
    }
    return true;
}

// Returns 0 when the run matches or the recording has no end line, 1 when it was stopped, and 3
// when it differs.
int GameApp::RunReplay() {
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    const std::optional<ReplayEnd>& end = replay_->end;
    // Without an end line the last event's frame is the goal, or 0 when there are no events, and
    // then no frame is stepped.
    const long long lastFrame =
        end ? end->frame : (replay_->events.empty() ? 0 : replay_->events.back().frame);
    bool stopped = false;
    while (true) {
        const auto frameStart = std::chrono::steady_clock::now();
        PumpEvents();
        if (quit_ || StopRequested()) {
            stopped = true;
            break;
        }
        // Events come before the test for the last frame, so inputs that arrived after the last
        // step but before the end line are still applied.
        if (!ApplyReplayFrame()) {
            FinishSession();
            return 3;
        }
        if (framesStepped_ >= lastFrame) break;
        StepOnce();
        if (!options_.headless) {
            Draw();
            const auto spent = std::chrono::steady_clock::now() - frameStart;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
    }
    FinishSession();
    if (stopped) {
        std::fprintf(stderr, "rowguard: the replay was stopped at frame %lld of %lld\n", framesStepped_,
                     lastFrame);
        return 1;
    }
    if (!end) {
        std::printf(
            "replay: the recording was cut short; played its %zu inputs to frame %lld, %d checks "
            "matched, nothing to compare at the end\n",
            replay_->events.size(), framesStepped_, checksMatched_);
        return 0;
    }
    const std::string state = ReplayHash(StateText());
    const std::string save = ReplayHash(SaveRecordText());
    if (state != end->stateHash || save != end->saveHash) {
        std::fprintf(stderr,
                     "rowguard: %s: line %d, frame %lld: the run ended otherwise than recorded (%s%s%s)\n",
                     options_.replay.c_str(), replay_->endLine, end->frame,
                     state != end->stateHash ? "the game state differs" : "",
                     state != end->stateHash && save != end->saveHash ? ", " : "",
                     save != end->saveHash ? "the save record differs" : "");
        return 3;
    }
    std::printf("replay: %lld frames, %d checks and the end match the recording\n", framesStepped_,
                checksMatched_);
    return 0;
}

}  // namespace rg
