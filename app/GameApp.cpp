#include "app/GameApp.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>
#include <utility>

#include "app/FramePacer.h"
#include "app/WindowEvents.h"
#include "art/TitleArt.h"
#include "board/BoardBot.h"
#include "board/TetrisSpawner.h"
#include "common/BuildInfo.h"
#include "config/Texts.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/FolderLock.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/RunFiles.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/HeadlessRenderBackend.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "platform/PlayerSettings.h"
#include "platform/ScreenShake.h"
#include "scenes/GameSetup.h"
#include "ui/SettingsPanelUI.h"
#include "ui/TitleCard.h"

namespace rg {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;  // the number of the signal that asked

void OnStopSignal(int signal) { gStopRequested = signal; }

// Interrupt, terminate and hang-up (a closed terminal, a logout) all end the game through the
// loop's end, which saves. A write to a closed pipe or socket fails with an error instead of
// killing the game: the writer decides what that means.
void InstallStopSignals() {
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &stop, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

// True when SDL has something to open a window on: a display, or a driver that needs none.
bool HasDisplay() {
    // Any non-empty driver name counts as a display, which lets SDL_VIDEODRIVER=offscreen through.
    // A variable that is set but empty counts as unset.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// How often a recording checks the game state.
constexpr long long kReplayCheckFrames = 60;

// In the save folder: held by the copy of the game that plays on that save.
constexpr const char* kLockFileName = "rowguard.lock";

constexpr const char* kNoDisplayLine =
    "rowguard: no display found; run with --headless (no window), or set SDL_VIDEODRIVER=offscreen "
    "to draw without a display";

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init(std::string& error) {
    InstallStopSignals();

    if (!options_.recordAudio.empty() && !options_.headless) {
        error = "rowguard: --record-audio needs --headless (a window plays its sound on the audio device)";
        return false;
    }
    if (!options_.replay.empty() && !StartReplay(error)) return false;
    if (!options_.saveDir.empty()) engine::Paths::SetPersistentDataPath(options_.saveDir);
    // Before anything reads or writes the save folder (a replay plays on a scratch copy).
    if (!replay_ && !LockSaveFolder(error)) return false;
    StartRunFiles();
    if (!options_.seedGiven)
        options_.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());

    if (!options_.headless) {
        if (!HasDisplay()) {
            error = kNoDisplayLine;
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string(kNoDisplayLine) + " (" + SDL_GetError() + ")";
            return false;
        }
        sdlStarted_ = true;
        engine::SdlRenderOptions ro;
        ro.title = WindowTitle();
        ro.width = options_.windowWidth;
        ro.height = options_.windowHeight;
        ro.vsync = true;
        ro.hidden = true;  // shown once it has its size and place (PlaceWindow)
        std::string reason;
        window_ = engine::SdlRenderBackend::Create(ro, &reason);
        if (!window_) {
            error = std::string(kNoDisplayLine) + " (" + reason + ")";
            return false;
        }
        if (options_.fullscreen) {
            SDL_SetWindowFullscreen(window_->window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
            fullscreen_ = true;
        }
        window_->SyncScreen();
        sdlInput_ = std::make_unique<engine::SdlInput>();
    } else {
        headlessBackend_ = std::make_unique<engine::HeadlessRenderBackend>();
    }

    // Text is measured and rasterised the same way headless (no display needed for fonts), so
    // layouts match what a window shows.
    engine::FontRequest font;
    font.overridePath = options_.fontPath;
    auto raster = std::make_unique<engine::SdlTextRasterizer>(font);
    if (!raster->Ready()) engine::Log::Error("text: {}", raster->Error());
    engine::TextRenderer::Instance().SetRasterizer(std::move(raster));
    {
        const std::string folder = engine::Paths::PersistentDataPath();
        settings_ = std::make_unique<SettingsService>(folder, PlayerSettings::Load(folder), !replay_);
        settings_->applyFullscreen = [this](bool on) { SetFullscreen(on); };
        settings_->applyLanguage = [this](Language language) { ChangeLanguage(language); };
        if (settings_->Get().fullscreen) SetFullscreen(true);
        // --lang speaks for this run only; the settings keep the player's own choice.
        // Not chosen yet: the system's preferred language (Chinese when it names none).
        SetLanguage(options_.language.value_or(settings_->Get().language.value_or(
            SettingsService::LanguageOfLocale(SystemLocale()).value_or(Language::Chinese))));
        if (window_) PlaceWindow();
        if (window_)
            SDL_SetWindowTitle(window_->window(), WindowTitle().c_str());  // in the language now known
    }
    if (replay_ && options_.headless) {
        engine::Screen::width = replay_->start.width;
        engine::Screen::height = replay_->start.height;
    }

    engine::WorldOptions wo;
    wo.seed = options_.seed;
    wo.headless = options_.headless;
    world_ = std::make_unique<engine::World>(wo);
    if (!options_.headless) {
        auto audio = std::make_unique<engine::SdlAudioBackend>();
        world_->audio().SetBackend(std::move(audio));
    } else if (!options_.recordAudio.empty()) {
        world_->audio().headless()->StartRecording(44100);
    }
    settings_->ApplyAll();
    renderer_ = std::make_unique<engine::Renderer>(window_ ? static_cast<engine::RenderBackend&>(*window_)
                                                           : *headlessBackend_);
    // New pictures are rasterised a few at a time, so a screen seen first costs no frame a stall.
    renderer_->SetArtCacheFrameBudget(engine::Renderer::kPlayFrameBudget);
    // Text new to the screen waits for room as well, in a window (a screenshot shows it all).
    if (window_ && options_.screenshot.empty())
        engine::TextRenderer::Instance().SetFrameBudget(engine::TextRenderer::kPlayFrameBudget);
    GameSettings gs;
    gs.platform = options_.platform;
    if (!options_.dataDir.empty()) gs.dataDir = options_.dataDir;
    gs.showcase = options_.showcase;
    gs.screenShakeOn = [this] { return settings_->Get().screenShake; };
    gs.miniGameFileSystem = miniGameFileSystem_;
    if (replay_) {
        clock_ = std::make_unique<SessionClock>(replay_->start.clockStart, replay_->start.date);
    } else if (!options_.record.empty()) {
        if (!StartRecording(options_.record, error)) return false;
    } else if (!sessionReplay_.empty() && !StartRecording(sessionReplay_, error)) {
        engine::Log::Warn("session recording: {}; this run is not recorded", error);
        error.clear();
    }
    std::string why;
    session_ = SetUpGame(*world_, *renderer_, gs, why);
    if (!session_) {
        error = "rowguard: " + why;
        return false;
    }
    if (window_) {
        // The window's icon is the game's emblem, drawn like every other picture.
        constexpr int kIconSize = 64;
        engine::DrawList icon;
        icon.SetTransform({kIconSize, 0, 0, -kIconSize, kIconSize * 0.5f, kIconSize * 0.5f});
        engine::ArtContext art;
        art.pixelsPerUnit = kIconSize;
        engine::ArtRegistry::Draw(art::TitleEmblemId, icon, art);
        std::string reason;
        if (!window_->SetWindowIcon(icon, kIconSize, &reason)) engine::Log::Warn("{}", reason);
    }

    if (!options_.script.empty() || options_.console) {
        console_ = std::make_unique<Console>(*this, [this](const std::string& line) { WriteAnswer(line); });
        if (!options_.script.empty() && !console_->LoadScript(options_.script)) {
            error = "the script '" + options_.script + "' cannot be read";
            return false;
        }
        if (options_.console) console_->ReadStandardInput();
    }
    return true;
}

bool GameApp::LockSaveFolder(std::string& error) {
    const std::string folder = engine::Paths::PersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + kLockFileName;
    std::string why;
    saveLock_ = std::make_unique<engine::FolderLock>();
    switch (saveLock_->TryLock(path, &why)) {
        case engine::FolderLock::Result::Locked:
            return true;
        case engine::FolderLock::Result::Failed:
            // Refusing to play over it would be worse than the risk it leaves.
            engine::Log::Warn("save folder: {}; a second copy of the game would not be stopped", why);
            return true;
        case engine::FolderLock::Result::HeldByOther:
            break;
    }
    // Told in the player's language; their settings file is only read, never changed.
    SetLanguage(options_.language.value_or(PlayerSettings::Peek(folder).language.value_or(
        SettingsService::LanguageOfLocale(SystemLocale()).value_or(Language::Chinese))));
    const std::string text = Tr("start.alreadyRunning");
    const long holder = saveLock_->holder();
    error =
        fmt::format("rowguard: {} ({}{})", text, path, holder > 0 ? fmt::format(", process {}", holder) : "");
    if (!options_.headless && HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Tr("start.alreadyRunningTitle").c_str(),
                                 text.c_str(), nullptr);
    exitCode_ = kAlreadyRunningExitCode;
    return false;
}

void GameApp::StartRunFiles() {
    std::string why;
    auto run = engine::RunFiles::Start(engine::Paths::StateFolder(), std::time(nullptr),
                                       engine::RunFiles::kDefaultKeep, &why);
    if (!run) {
        engine::Log::Warn("run files: {}; this run keeps no log file and no session recording", why);
        return;
    }
    if (engine::Log::OpenFile(run->LogPath(), &why))
        runLog_ = run->LogPath();
    else
        engine::Log::Warn("{}; the log goes to standard error alone", why);
    if (!replay_ && options_.record.empty()) sessionReplay_ = run->ReplayPath();

    // The first line: what a bug report needs to know of the machine and the run.
    utsname system{};
    uname(&system);
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    engine::Log::ToFile(
        engine::LogLevel::Info,
        fmt::format("rowguard {} on {} {} {}, SDL {}.{}.{}; platform {}, {}, save folder {}",
                    BuildInfo::VersionLine(), system.sysname, system.release, system.machine, sdl.major,
                    sdl.minor, sdl.patch, options_.platform, options_.headless ? "headless" : "windowed",
                    engine::Paths::PersistentDataPath()));
    if (replay_)
        engine::Log::ToFile(engine::LogLevel::Info, "replaying " + options_.replay);
    else
        engine::Log::ToFile(
            engine::LogLevel::Info,
            "session recording: " + (options_.record.empty() ? sessionReplay_ : options_.record));
}

void GameApp::WriteAnswer(const std::string& line) {
    if (answersLost_) return;
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
    // Whoever read the answers has gone (a closed pipe, a full disk): the game goes on, and
    // saves when it ends, without them.
    answersLost_ = true;
    engine::Log::Warn("console: the answers cannot be written ({}); the game goes on without them",
                      std::strerror(errno));
}

void GameApp::Shutdown() {
    RememberWindow();
    console_.reset();
    recorder_.reset();
    clock_.reset();
    renderer_.reset();
    world_.reset();
    session_.reset();
    engine::TextRenderer::Instance().SetTextureStore(nullptr);
    engine::TextRenderer::Instance().SetRasterizer(nullptr);
    engine::TextRenderer::Instance().SetFrameBudget(0.0);
    sdlInput_.reset();
    window_.reset();
    headlessBackend_.reset();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
    if (!scratchDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratchDir_, ec);
        scratchDir_.clear();
    }
    saveLock_.reset();  // the last save is written by now
    if (!runLog_.empty()) {
        engine::Log::CloseFile();
        runLog_.clear();
    }
}

std::string GameApp::SystemLocale() {
    // SDL reads the desktop's preference; without one, the usual variables in their order.
    std::string locale;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language)
            locale =
                std::string(list[0].language) + (list[0].country ? std::string("_") + list[0].country : "");
        SDL_free(list);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.empty()) break;
        if (const char* value = std::getenv(name); value && *value) locale = value;
    }
    return locale;
}

namespace {
// A video driver without a screen of its own (pictures without a display, or a browser page's
// canvas, which the page sizes to its screen): nothing to fit or remember.
bool ScreenlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy" ||
                      std::string_view(driver) == "emscripten");
}
}  // namespace

void GameApp::PlaceWindow() {
    SDL_Window* w = window_->window();
    if (ScreenlessDriver()) {  // the size asked for (540 x 960 unless --window says otherwise)
        SDL_ShowWindow(w);
        window_->SyncScreen();
        return;
    }
    const std::optional<WindowPlace> saved = settings_->Get().window;
    const int displays = std::max(1, SDL_GetNumVideoDisplays());
    int display =
        saved && saved->display < displays ? saved->display : std::max(0, SDL_GetWindowDisplayIndex(w));
    SDL_Rect usable{0, 0, options_.windowWidth, options_.windowHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0)
        usable = {0, 0, options_.windowWidth, options_.windowHeight};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int roomW = std::max(1, usable.w - left - right), roomH = std::max(1, usable.h - top - bottom);
    int width = 0, height = 0, x = 0, y = 0;
    const bool savedFits = saved && !options_.windowGiven && saved->x - left >= usable.x &&
                           saved->y - top >= usable.y &&
                           saved->x + saved->width + right <= usable.x + usable.w &&
                           saved->y + saved->height + bottom <= usable.y + usable.h;
    if (savedFits) {
        width = saved->width, height = saved->height, x = saved->x, y = saved->y;
    } else {
        // The largest 9:16 window the display's usable area holds (or the one asked for, made
        // to fit), in the middle of it.
        height = options_.windowGiven ? options_.windowHeight : roomH;
        height = std::min({height, roomH, roomW * 16 / 9});
        width = height * 9 / 16;
        x = usable.x + left + (roomW - width) / 2;
        y = usable.y + top + (roomH - height) / 2;
    }
    SDL_SetWindowSize(w, std::max(1, width), std::max(1, height));
    SDL_SetWindowPosition(w, x, y);
    SDL_ShowWindow(w);
    window_->SyncScreen();
}

void GameApp::RememberWindow() {
    if (!window_ || !settings_ || replay_ || fullscreen_ || ScreenlessDriver()) return;
    SDL_Window* w = window_->window();
    if (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) return;
    WindowPlace place;
    SDL_GetWindowPosition(w, &place.x, &place.y);
    SDL_GetWindowSize(w, &place.width, &place.height);
    place.display = std::max(0, SDL_GetWindowDisplayIndex(w));
    if (place.width > 0 && place.height > 0) settings_->SetWindowPlace(place);
}

bool GameApp::StopRequested() { return gStopRequested != 0; }

// Without --frames there is no limit. The loops that run several steps ask this before each one.
bool GameApp::LimitReached() const { return options_.frames && framesStepped_ >= *options_.frames; }

void GameApp::PumpEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (WindowWatch::NeedsRepaint(e.window)) renderer_->Invalidate();
            // A replay brings its own input and says when the game was hidden.
            if (!replay_)
                windowWatch_.Answer(e, *sdlInput_, *world_,
                                    [this](bool hidden) { Record(ReplayEvent::App(hidden)); });
            continue;
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
            // Remembered for the next start.
            const bool on = !fullscreen_;
            SetFullscreen(on);
            settings_->SetFullscreen(on);
            continue;
        }
        if (!replay_) sdlInput_->HandleEvent(e, world_->input());  // a replay brings its own input
    }
}

// Does nothing without a window or when the mode already fits. Init can call this before the
// renderer exists, hence the null test below.
void GameApp::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    SDL_SetWindowFullscreen(window_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = on;
    // Not every window system reports the new size: the next frame is drawn whole.
    if (renderer_) renderer_->Invalidate();
}

// Once the language differs, this reads the game state from world_, so it must not run before the
// world exists. Init calls SetLanguage directly for that reason.
void GameApp::ChangeLanguage(Language language) {
    if (language == CurrentLanguage()) return;
    SetLanguage(language);
    if (window_) SDL_SetWindowTitle(window_->window(), WindowTitle().c_str());
    // The menu is built again in the new language; a battle's screens speak it from the next
    // screen built on (its result, the menu).
    if (GameStateName() != "Menu") return;
    if (GameManager* manager = GameManager::Instance(); manager && manager->StageLoader)
        manager->StageLoader->LoadMenu();
}

// Gives 2 only with double speed switched on and a battle running, otherwise 1. Since the game
// state is asked on each call, leaving the battle drops the pace by itself.
int GameApp::StepsPerFrame() {
    if (!settings_ || !settings_->Get().doubleSpeed) return 1;
    return FramePacer::Speed(true, GameStateName());
}

void GameApp::StepOnce() {
    // Each new battle's board gets its computer player before its first frame.
    if (options_.autoplay) BoardBot::AttachTo(*world_, BoardBot::Skill{});
    if (recorder_) {
        RecordScreen();
        if (clock_->Sample()) Record(ReplayEvent::WallTime(clock_->UnixSeconds(), clock_->ShortDate()));
    }
    world_->Step(static_cast<float>(kStepSeconds));
    ++framesStepped_;
    if (recorder_ && framesStepped_ % kReplayCheckFrames == 0)
        Record(ReplayEvent::StateCheck(ReplayHash(StateText())));
    if (console_) console_->AfterFrame();
}

// framesDrawn_ leaves out the frames skipped for a hidden window, so it can fall behind
// framesStepped_.
void GameApp::Draw() {
    if (window_) {
        // Nobody sees a hidden or minimised window: nothing is drawn (the game steps on).
        if (SDL_GetWindowFlags(window_->window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return;
        window_->SyncScreen();
    }
    renderer_->Render(*world_);
    ++framesDrawn_;
}

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int GameApp::Run() {
    int code = 0;
    if (!Start(code)) return code;
    if (replay_) return RunReplay();
    while (RunFrame()) {
    }
    return Finish();
}

bool GameApp::Start(int& exitCode) {
    std::string error;
    if (!Init(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        engine::Log::ToFile(engine::LogLevel::Error, error);
        exitCode = exitCode_ != 0 ? exitCode_ : 2;
        return false;
    }
    pacer_ = std::make_unique<FramePacer>(kStepSeconds, kMaxCatchUpSteps);
    lastFrameSeconds_ = SteadySeconds();
    return true;
}

bool GameApp::RunFrame(bool sleepForFrameCap) {
    if (quit_ || gStopRequested || LimitReached()) return false;
    const double frameStart = SteadySeconds();
    PumpEvents();
    if (quit_) return false;

    double drawSeconds = 0.0;
    const auto draw = [&] {
        const double before = SteadySeconds();
        Draw();
        drawSeconds += SteadySeconds() - before;
    };
    if (console_) {
        // The console decides when the world steps: one step per frame while a command
        // waits for frames; otherwise the game runs on as usual (windowed) or ends
        // (headless, once the script is done).
        if (console_->WantsFrames()) {
            StepOnce();
        } else if (console_->Finished() && options_.headless) {
            return false;
        } else if (!options_.headless) {
            for (int i = StepsPerFrame(); i > 0 && !LimitReached(); --i) StepOnce();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // waiting for input
            return true;
        }
        if (!options_.headless) draw();
    } else if (options_.headless) {
        StepOnce();
        if (!options_.screenshot.empty() && LimitReached()) draw();
    } else {
        const double now = SteadySeconds();
        const int steps = pacer_->Advance(now - lastFrameSeconds_, StepsPerFrame());
        lastFrameSeconds_ = now;
        for (int i = 0; i < steps && !LimitReached(); ++i) StepOnce();
        draw();
    }

    const double spent = SteadySeconds() - frameStart;
    if (!options_.headless) {
        ++frameTimes_.frames;
        frameTimes_.stepMs += (spent - drawSeconds) * 1000.0;
        frameTimes_.drawListMs += drawSeconds * 1000.0;
        frameTimes_.worstMs = std::max(frameTimes_.worstMs, spent * 1000.0);
    }
    // A frame cap for when vsync does not hold the loop (offscreen, some drivers).
    if (!options_.headless && sleepForFrameCap && spent < kStepSeconds)
        std::this_thread::sleep_for(std::chrono::duration<double>(kStepSeconds - spent));
    return !(quit_ || gStopRequested || LimitReached());
}

int GameApp::Finish() {
    if (gStopRequested)
        engine::Log::Info("{}: the game saves and ends", strsignal(static_cast<int>(gStopRequested)));
    FinishSession();
    if (window_) engine::Log::Info("frames: {} stepped, {} drawn", framesStepped_, framesDrawn_);
    if (!options_.recordAudio.empty()) {
        std::string why;
        if (!world_->audio().headless()->SaveWav(options_.recordAudio, &why)) {
            std::fprintf(stderr, "rowguard: the audio recording was not written: %s\n", why.c_str());
            if (exitCode_ == 0) exitCode_ = 1;
        }
    }
    if (!options_.screenshot.empty()) {
        std::string why;
        if (!Screenshot(options_.screenshot, why)) {
            std::fprintf(stderr, "rowguard: %s\n", why.c_str());
            if (exitCode_ == 0) exitCode_ = 1;
        }
    }
    return exitCode_;
}

std::string GameApp::RunConsoleLine(const std::string& line) {
    if (!world_) return R"({"ok":false,"error":"the game has not started"})";
    if (!console_)
        console_ = std::make_unique<Console>(
            *this, [this](const std::string& answer) { bridgeAnswers_.push_back(answer); });
    bridgeAnswers_.clear();
    console_->Enqueue(line);
    while (console_->WantsFrames() && !quit_) StepOnce();
    if (renderer_) renderer_->Invalidate();  // what the steps changed is drawn on the next frame
    std::string answers;
    for (const std::string& answer : bridgeAnswers_) answers += (answers.empty() ? "" : "\n") + answer;
    bridgeAnswers_.clear();
    return answers;
}

void GameApp::SetAppHidden(bool hidden) {
    if (!world_ || replay_) return;
    Record(ReplayEvent::App(hidden));
    if (hidden)
        OnAppHidden(*world_);
    else
        OnAppShown(*world_);
}

void GameApp::SetMiniGameFileSystem(std::shared_ptr<MiniGameFileSystem> fileSystem) {
    miniGameFileSystem_ = std::move(fileSystem);
}

GameApp::FrameTimes GameApp::TakeFrameTimes() { return std::exchange(frameTimes_, FrameTimes{}); }

std::string GameApp::GameStateName() { return CurrentGameStateName(*world_); }

namespace {

// The console's key words and the key or pad button each stands for.
struct PressWord {
    const char* word;
    engine::InputSource source;
    int code;
};
constexpr PressWord kPressWords[] = {
    {"confirm", engine::InputSource::Keyboard, engine::Key::Return},
    {"back", engine::InputSource::Keyboard, engine::Key::Backspace},
    {"up", engine::InputSource::Keyboard, engine::Key::Up},
    {"down", engine::InputSource::Keyboard, engine::Key::Down},
    {"left", engine::InputSource::Keyboard, engine::Key::Left},
    {"right", engine::InputSource::Keyboard, engine::Key::Right},
    {"1", engine::InputSource::Keyboard, engine::Key::Num1},
    {"2", engine::InputSource::Keyboard, engine::Key::Num2},
    {"3", engine::InputSource::Keyboard, engine::Key::Num3},
    {"pad-a", engine::InputSource::Controller, engine::PadButton::A},
    {"pad-b", engine::InputSource::Controller, engine::PadButton::B},
    {"pad-start", engine::InputSource::Controller, engine::PadButton::Start},
    {"pad-up", engine::InputSource::Controller, engine::PadButton::DpadUp},
    {"pad-down", engine::InputSource::Controller, engine::PadButton::DpadDown},
    {"pad-left", engine::InputSource::Controller, engine::PadButton::DpadLeft},
    {"pad-right", engine::InputSource::Controller, engine::PadButton::DpadRight},
};

}  // namespace

bool GameApp::PressCommand(const std::string& command, std::string& error) {
    // left and right steer the piece at once while it is being steered (no panel up); else
    // they, and every other key word, are pressed as the key itself (taken in the next frame).
    const engine::EventSystem* events = engine::EventSystem::Of(*world_);
    const bool steering = (command == "left" || command == "right") &&
                          world_->FindObjectOfType<TetrisSpawner>() && !(events && events->ModalShown());
    for (const PressWord& w : kPressWords) {
        if (steering || command != w.word) continue;
        // The recording keeps this command, not the feeds it makes (a replay runs it again).
        auto recorder = std::exchange(world_->input().onFeed, nullptr);
        world_->input().FeedPress(w.source, w.code);
        world_->input().onFeed = std::move(recorder);
        Record(ReplayEvent::Command(ReplayEvent::Kind::Press, command, true));
        return true;
    }
    bool ok = RaisePieceCommand(*world_, command, error);
    if (!ok && error.rfind("unknown piece command", 0) == 0)
        error =
            "unknown key '" + command +
            "' (left, right, rotate, drop, pause; confirm, back, up, down, 1, 2, 3; pad-a, pad-b, pad-start, "
            "pad-up, pad-down, pad-left, pad-right)";
    Record(ReplayEvent::Command(ReplayEvent::Kind::Press, command, ok));
    return ok;
}

bool GameApp::AddBattleExp(int amount, std::string& error) {
    const bool ok = AddBattleExpCommand(*world_, amount, error);
    Record(ReplayEvent::Experience(amount, ok));
    return ok;
}

bool GameApp::Tap(const std::string& name, std::string& error) {
    engine::EventSystem* events = engine::EventSystem::Of(*world_);
    // Click fills in the error itself. Without an event system the tap fails with the message
    // below and is still recorded.
    const bool ok = events ? events->Click(name, &error) : false;
    if (!events) error = "no user interface is up";
    Record(ReplayEvent::Command(ReplayEvent::Kind::Tap, name, ok));
    return ok;
}

nlohmann::json GameApp::State() {
    nlohmann::json j = DescribeState(*world_);
    j["frame"] = engine::Time::frameCount;
    j["timeScale"] = engine::Time::timeScale;
    nlohmann::json settings = settings_->Get().ToJson();
    settings["stepsPerFrame"] = StepsPerFrame();
    const SettingsPanelUI* panel = world_->FindObjectOfType<SettingsPanelUI>(true);
    settings["panelShown"] = panel && panel->IsShown();
    j["settings"] = std::move(settings);
    j["language"] = LanguageCode(CurrentLanguage());
    // The control keys would press (its name, and its path from below the canvas:
    // ".../ArmyCardSlot_1001/SelfBtn"), and every control keys can reach now, each with its
    // centre in window pixels.
    j["focus"] = nullptr;
    j["focusable"] = nlohmann::json::array();
    if (const engine::EventSystem* events = engine::EventSystem::Of(*world_)) {
        auto describe = [events](const engine::Selectable& s) {
            const engine::GameObject& o = s.gameObject();
            std::string path = o.name;
            for (const engine::GameObject* p = o.parent(); p && p->parent(); p = p->parent())
                path.insert(0, "/").insert(0, p->name);
            nlohmann::json d = {{"name", o.name}, {"path", path}};
            if (const std::optional<engine::Vec2> at = events->ScreenPointOf(o))
                d["x"] = std::round(at->x), d["y"] = std::round(at->y);
            return d;
        };
        if (const engine::Selectable* focused = events->focused()) {
            j["focus"] = describe(*focused);
            j["focus"]["ring"] = events->focusShown();
        }
        for (const engine::Selectable* s : events->FocusCandidates()) j["focusable"].push_back(describe(*s));
    }
    return j;
}

bool GameApp::SaveText(std::string& out, std::string& error) { return CurrentSaveText(*world_, out, error); }

bool GameApp::Screenshot(const std::string& path, std::string& error) {
    if (!window_) {
        error = "screenshots need a window or SDL_VIDEODRIVER=offscreen (not --headless)";
        return false;
    }
    if (framesStepped_ > 0 && !window_->HasPixels()) {
        error = "nothing has been drawn yet";
        return false;
    }
    window_->SyncScreen();
    renderer_->Render(*world_);  // drawn even while the window is hidden
    // The backend's reason says what failed in full ("the screenshot could not be written: ...").
    std::string why;
    if (!renderer_->SaveScreenshot(path, &why)) {
        error = why.empty() ? "the screenshot could not be written to " + path : why;
        return false;
    }
    return true;
}

// Only leaves a mark: the loop ends when it next tests quit_, and Run does the closing work. The
// code can still become 1 if an output file fails afterwards.
void GameApp::Quit() {
    quit_ = true;
    exitCode_ = 0;
}

}  // namespace rg
