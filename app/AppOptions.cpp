#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace rg {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Rowguard: steer falling pieces, clear rows, and send the soldiers riding on them "
                 "into the lane battle below."};
    cli.add_flag("--headless", out.headless, "Run without a window and without an audio device");
    long long frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Quit after N frames")->check(CLI::PositiveNumber);
    auto* seedOpt = cli.add_option("--seed", out.seed, "Seed for every random draw (same seed, same game)");
    cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE")->type_name("FILE");
    cli.add_option("--script", out.script, "Run automation console commands from FILE")->type_name("FILE");
    cli.add_flag("--console", out.console, "Read automation console commands from standard input");
    cli.add_option("--save-dir", out.saveDir, "Keep the save and local platform files in DIR")->type_name("DIR");
    cli.add_option("--font", out.fontPath, "Use this font file for all text")->check(CLI::ExistingFile);
    cli.add_option("--platform", out.platform, "Platform type: WX, Android, TT, Editor or DizIzaZuza")
        ->default_val("Android");
    cli.add_option("--data", out.dataDir, "Read the authored data from DIR instead of the built-in copy")
        ->type_name("DIR");
    cli.add_flag("--autoplay", out.autoplay, "Let a computer player play the board in every battle");
    cli.add_option("--record-audio", out.recordAudio,
                   "With --headless: mix everything that would be heard and write it to FILE (WAV) at the end")
        ->type_name("FILE");
    cli.add_flag("--showcase", out.showcase, "Show the engine showcase scene instead of the game");
    cli.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    auto* windowOpt = cli.add_option("--window", out.windowHeight, "Window height in pixels (the width follows 9:16)")
        ->check(CLI::Range(320, 4320));
    std::string language;
    auto* languageOpt =
        cli.add_option("--lang", language, "Language of the game's texts: zh (Chinese) or en (English)")
            ->type_name("zh|en")
            ->check(CLI::IsMember({"zh", "en"}));
    auto* recordOpt = cli.add_option("--record", out.record,
                                     "Record the session (seed, save, every input) to FILE for --replay")
                          ->type_name("FILE");
    auto* replayOpt = cli.add_option("--replay", out.replay,
                                     "Play a recording back on a scratch copy of its save; exits non-zero "
                                     "when the game does not end as recorded")
                          ->type_name("FILE");
    // A replay takes its seed, platform, data, save and inputs from the recording.
    replayOpt->excludes(recordOpt)->excludes(seedOpt)->excludes(framesOpt);
    for (const char* name :
         {"--script", "--console", "--platform", "--autoplay", "--data", "--save-dir", "--lang"})
        replayOpt->excludes(cli.get_option(name));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*framesOpt) out.frames = frames;
    out.seedGiven = static_cast<bool>(*seedOpt);
    if (*languageOpt) out.language = ParseLanguage(language);
    out.windowWidth = out.windowHeight * 9 / 16;
    out.windowGiven = static_cast<bool>(*windowOpt);
    return std::nullopt;
}

}  // namespace rg
