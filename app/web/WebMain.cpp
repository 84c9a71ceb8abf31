// Rowguard in a browser page: the entry point of the WebAssembly build. The page (web/) loads
// the module with the command line taken from its address; main() mounts the lasting save
// folder, then starts the game as the mini-game platform (`--platform WX` unless another is
// given) with its save in the page's storage, and hands the frame loop to the browser's
// animation frames. The page's visibility drives the game's hidden and shown path, and
// `rowguard_console` runs the automation console's commands for the page's scripts and tests.
//
// The page hears about the run through `Module.rowguardStarted()`, `Module.rowguardFailed(text)`
// (the game could not start), `Module.rowguardStorageFailed(text)` (the browser keeps nothing:
// the game runs, its progress lasts as long as the page) and `Module.rowguardEnded(code)`
// (`quit`), each when it is defined.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/web/WebStorage.h"
#include "platform/web/WebMiniGameFileSystem.h"

namespace {

constexpr const char* kSaveFolder = "/save";             // mounted on IndexedDB
constexpr const char* kFontFile = "/font/rowguard.ttf";  // preloaded with the module

rg::AppOptions gOptions;
std::unique_ptr<rg::GameApp> gApp;
std::string gAnswer;  // the console bridge's last answer, valid until the next call

// clang-format off
EM_JS(void, TellPage, (const char* what, const char* text, int code), {
    const hook = Module["rowguard" + UTF8ToString(what)];
    if (typeof hook === "function") hook(text ? UTF8ToString(text) : code);
});
// clang-format on

void Frame() {
    if (gApp->RunFrame(false)) return;
    emscripten_cancel_main_loop();
    const int code = gApp->Finish();
    engine::web::Persist();
    TellPage("Ended", nullptr, code);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!gApp) return EM_FALSE;
    gApp->SetAppHidden(event->hidden != 0);
    // The browser may end a hidden page without another word: what it has is kept now.
    if (event->hidden) engine::web::Persist();
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
    engine::web::Persist();
    return nullptr;  // no question to the player
}

void StartGame(const std::string& storageError) {
    if (!storageError.empty()) {
        std::fprintf(stderr, "rowguard: progress will not last beyond this page: %s\n", storageError.c_str());
        TellPage("StorageFailed", storageError.c_str(), 0);
    }
    gApp = std::make_unique<rg::GameApp>(gOptions);
    gApp->SetMiniGameFileSystem(std::make_shared<rg::WebMiniGameFileSystem>([] { engine::web::Persist(); }));
    int code = 0;
    if (!gApp->Start(code)) {
        TellPage("Failed", "the game could not start; the browser's console says why", code);
        gApp.reset();
        return;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
    TellPage("Started", nullptr, 0);
    emscripten_set_main_loop(Frame, 0, 0);
}

bool Given(const std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

}  // namespace

// Runs one console line and returns its JSON answer (one line, or several for a `#` comment
// followed by nothing: then empty).
extern "C" EMSCRIPTEN_KEEPALIVE const char* rowguard_console(const char* line) {
    gAnswer = gApp ? gApp->RunConsoleLine(line ? line : "")
                   : std::string(R"({"ok":false,"error":"the game is not running"})");
    return gAnswer.c_str();
}

// Where the drawn frames' time went since the last call, as JSON (the page's figures).
extern "C" EMSCRIPTEN_KEEPALIVE const char* rowguard_frame_stats() {
    nlohmann::json j = nlohmann::json::object();
    if (gApp) {
        const rg::GameApp::FrameTimes t = gApp->TakeFrameTimes();
        j = {
            {"frames", t.frames}, {"stepMs", t.stepMs}, {"drawListMs", t.drawListMs}, {"worstMs", t.worstMs}};
    }
    gAnswer = j.dump();
    return gAnswer.c_str();
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    if (auto code = rg::ParseCommandLine(argc, argv, gOptions)) return *code;
    if (!Given(args, "--platform")) gOptions.platform = "WX";
    if (!Given(args, "--save-dir")) gOptions.saveDir = kSaveFolder;
    if (!Given(args, "--font")) gOptions.fontPath = kFontFile;
    if (gOptions.headless || !gOptions.script.empty() || gOptions.console || !gOptions.replay.empty() ||
        !gOptions.record.empty()) {
        TellPage("Failed", "--headless, --script, --console, --record and --replay are for the desktop build",
                 2);
        return 2;
    }
    engine::web::MountPersistentFolder(gOptions.saveDir, StartGame);
    return 0;
}
