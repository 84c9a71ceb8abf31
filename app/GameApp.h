#pragma once
// The running program: owns the world, the window and its backends (or none, headless), the
// automation console, and the fixed-step frame loop.
//
// Frame loop: the game steps at a fixed 60 Hz. Windowed, real time accumulates and is spent in
// steps of 1/60 s, at most kMaxCatchUpSteps per drawn frame (a long stall is dropped, not
// replayed); presentation waits for vsync, and a frame cap sleeps the rest of the frame when
// vsync is not in effect, so the loop never spins a core. Headless, steps run back to back.
// At double speed (the player's setting, in a running battle only) real time counts twice, so
// two of the same fixed steps run per drawn frame: a rule, a pay-out or what a seed and inputs
// produce never changes, only how fast they arrive.
//
// One copy per save folder: the app holds a lock in the save folder from before the save or the
// settings are read until after the last save, and a second start on the same folder is turned
// away untouched (kAlreadyRunningExitCode). Interrupt, terminate and hang-up signals end the
// loop, so the game saves on its way out as on a closed window; a closed output never kills it.
//
// Every run but a replay records its session: into the state folder beside its log file (the
// last few runs kept, engine/base/RunFiles.h) or where `--record` says.
// Recording (`--record`) and replaying (`--replay`): see app/Replay.h. Recording taps the
// inputs where they reach the game (the world's input feed, the console's presses, taps and
// experience, the window hidden and shown); replaying feeds them back at their frames in place
// of the window's own input and checks the game state as it goes.

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Console.h"
#include "app/Replay.h"
#include "app/WindowEvents.h"
#include "platform/MiniGameFileSystem.h"
#include "platform/SettingsService.h"

namespace engine {
class FolderLock;
class Renderer;
class RenderBackend;
class SdlInput;
class SdlRenderBackend;
class World;
}  // namespace engine

namespace rg {

class FramePacer;
class GameSession;

class GameApp final : public ConsoleHost {
public:
    explicit GameApp(AppOptions options);
    ~GameApp() override;

    // Runs until the window closes, a stop signal arrives, --frames is reached or `quit`.
    int Run();

    // Run in three parts, for a host that owns the frame loop (the browser page calls RunFrame
    // from its animation frames). Start brings the game up; false with the exit code when it
    // cannot start (the reason is printed). RunFrame is one pass of the loop: false once the
    // run is over. Finish saves and writes what the command line asked for; it returns the exit
    // code. `sleepForFrameCap` is off when the host paces the frames itself.
    bool Start(int& exitCode);
    bool RunFrame(bool sleepForFrameCap = true);
    int Finish();
    // Runs one console line at once, stepping as many frames as it waits for, and returns its
    // JSON answer (the page's console bridge; windowed, the next frame draws the result).
    std::string RunConsoleLine(const std::string& line);
    // The page went to the background or came back: the same path as the window losing focus
    // or being minimised, and coming back, on a desktop.
    void SetAppHidden(bool hidden);
    // The file system the mini-game host keeps its files in on WX (before Start; null: the
    // local one under the save folder).
    void SetMiniGameFileSystem(std::shared_ptr<MiniGameFileSystem> fileSystem);

    // Where the time of the drawn frames went since the last call, for the page's figures.
    struct FrameTimes {
        long long frames = 0;     // frames that stepped and drew
        double stepMs = 0.0;      // the fixed steps, summed
        double drawListMs = 0.0;  // drawing: building the draw lists, rendering and presenting, summed
        double worstMs = 0.0;     // the slowest frame's steps plus draw
    };
    FrameTimes TakeFrameTimes();

    // ConsoleHost
    std::string GameStateName() override;
    bool PressCommand(const std::string& command, std::string& error) override;
    bool AddBattleExp(int amount, std::string& error) override;
    bool Tap(const std::string& name, std::string& error) override;
    nlohmann::json State() override;
    bool SaveText(std::string& out, std::string& error) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    void Quit() override;

    static constexpr double kStepSeconds = 1.0 / 60.0;
    // Run's result when another copy of the game already plays on the same save folder.
    static constexpr int kAlreadyRunningExitCode = 4;
    static constexpr int kMaxCatchUpSteps = 5;

private:
    bool Init(std::string& error);
    void Shutdown();
    void PumpEvents();
    void StepOnce();
    void Draw();
    bool LimitReached() const;
    // Puts the window in or out of full screen (nothing without a window).
    void SetFullscreen(bool on);
    // The first window's size and place: where it was last if that is still on a display,
    // else the largest 9:16 window the display's usable area holds; then shown.
    void PlaceWindow();
    // Keeps the window's size, place and display in the settings (at the end of a run).
    void RememberWindow();
    // The system's preferred locale ("en_US"), or empty when it names none.
    static std::string SystemLocale();
    // Speaks `language` from now on; the menu, when up, is built again in it.
    void ChangeLanguage(Language language);
    // Fixed steps per drawn frame: 2 in a running battle at double speed, else 1.
    int StepsPerFrame();
    // Takes the save folder's lock; false (and the exit code set) when another copy holds it.
    bool LockSaveFolder(std::string& error);
    // Starts this run's log file and picks its session recording in the state folder (the
    // oldest runs' files go); a folder that cannot be written only costs the files.
    void StartRunFiles();
    // Writes one console answer on standard output.
    void WriteAnswer(const std::string& line);
    // True once SIGINT, SIGTERM or SIGHUP arrived.
    static bool StopRequested();
    // Recording and replaying.
    bool StartRecording(const std::string& path, std::string& error);
    bool StartReplay(std::string& error);
    void Record(ReplayEvent event);
    void RecordScreen();
    // Feeds the replay's inputs of this frame; false when the run left the recording.
    bool ApplyReplayFrame();
    bool ReplayDiverged(const ReplayEvent& event, const std::string& what);
    int RunReplay();
    void FinishSession();
    // The text whose hash stands for the game state (presentation left out).
    std::string StateText();
    std::string SaveRecordText();

    AppOptions options_;
    std::unique_ptr<GameSession> session_;  // outlives the world
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SdlRenderBackend> window_;
    std::unique_ptr<engine::RenderBackend> headlessBackend_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::SdlInput> sdlInput_;
    WindowWatch windowWatch_;  // the window's focus and visibility, as the game hears of them
    std::unique_ptr<Console> console_;
    long long framesStepped_ = 0;
    long long framesDrawn_ = 0;  // windowed frames rendered (hidden ones are not)
    bool quit_ = false;
    int exitCode_ = 0;
    bool sdlStarted_ = false;
    bool fullscreen_ = false;
    std::unique_ptr<SettingsService> settings_;  // settings.json beside the save
    std::unique_ptr<engine::FolderLock>
        saveLock_;              // held from before the save is read to after the last save
    bool answersLost_ = false;  // the console's output could not be written

    std::string runLog_;         // this run's log file, when it has one
    std::string sessionReplay_;  // the recording every run keeps unless --record names one
    std::string recordPath_;     // the recording being written
    std::unique_ptr<ReplayWriter> recorder_;
    std::unique_ptr<Replay> replay_;
    std::unique_ptr<SessionClock> clock_;
    std::size_t nextEvent_ = 0;  // the next replay event to feed
    int checksMatched_ = 0;
    int recordedWidth_ = 0;  // the drawable size in force in the recording
    int recordedHeight_ = 0;
    std::string scratchDir_;  // a replay's copy of the recorded save folder

    // The frame loop's own state between RunFrame calls.
    std::unique_ptr<FramePacer> pacer_;
    double lastFrameSeconds_ = 0.0;  // the steady clock when the last frame began
    std::shared_ptr<MiniGameFileSystem> miniGameFileSystem_;
    std::vector<std::string> bridgeAnswers_;  // the console bridge's answers of one line
    FrameTimes frameTimes_;
};

}  // namespace rg
