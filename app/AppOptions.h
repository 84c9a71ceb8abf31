#pragma once
// The command line of the rowguard binary, parsed once in main(). `--help` lists every option
// under the usage line, `--version` prints the version and the git revision it was built from.

#include <cstdint>
#include <optional>
#include <string>

#include "config/Language.h"

namespace rg {

struct AppOptions {
    bool headless = false;            // no window, no audio device
    std::optional<long long> frames;  // quit after this many frames
    std::uint64_t seed = 0;           // 0: a seed from the clock
    bool seedGiven = false;
    std::string screenshot;  // PNG of the last frame, when set
    int windowWidth = 540;   // first window size (portrait)
    int windowHeight = 960;
    bool windowGiven = false;  // --window: this height, not the display's largest
    bool fullscreen = false;
    std::string script;    // automation console commands from a file
    bool console = false;  // automation console commands from standard input
    std::string saveDir;   // where the save and the local platform files live
    std::string fontPath;
    std::string platform = "Android";  // the platform type the game runs as
    std::string dataDir;               // authored data from a folder instead of the built-in copy
    bool autoplay = false;             // a computer player plays every battle's board
    std::string recordAudio;           // headless: mix what would be heard into this WAV file
    bool showcase = false;             // the engine showcase scene instead of the game
    std::string record;                // write a recording of the session to this file
    std::string replay;                // play this recording back and check it
    std::optional<Language> language;  // --lang: overrides the player's settings
};

// The exit code of a command line the game refuses (an unknown option, a bad value, options
// that cannot go together); the refusal and the usage line go to standard error.
inline constexpr int kUsageExitCode = 2;

// The usage line: every option, as `--help` and the manual page show it.
extern const char* const kUsageSynopsis;

// Parses argv; returns the exit code to stop with when parsing ends the run: 0 after --help or
// --version, kUsageExitCode after a refusal.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace rg
