/*
 * Turns argv into an AppOptions with CLI11, or into an exit code when the run should stop there.
 * ParseCommandLine binds most options straight to fields of `out`; the frame count, seed and
 * language go through local strings, which validators check during the parse and which are
 * converted only after it has succeeded. Options that depend on or exclude others look them up by
 * name, so they are declared after the ones they mention. Help, version and refusals all leave the
 * parse as a CLI::ParseError, and the catch block turns that into 0 or kUsageExitCode.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <limits>

#include "common/BuildInfo.h"
#include "engine/base/AtomicFile.h"

namespace rg {

const char* const kUsageSynopsis =
    "rowguard [--headless] [--frames N] [--seed N] [--screenshot FILE] [--script FILE] [--console]\n"
    "         [--save-dir DIR] [--platform TYPE] [--data DIR] [--font FILE] [--autoplay]\n"
    "         [--record-audio FILE] [--showcase] [--fullscreen] [--window H] [--record FILE]\n"
    "         [--replay FILE] [--lang zh|en] [--version] [--help]";

namespace {

// Text as a whole number in lo..hi; the whole text must be digits (no sign, no fraction).
template <class T>
std::optional<T> WholeNumber(const std::string& text, T lo, T hi) {
    // from_chars stops at the first character that is no digit, so "12x" leaves ptr short of end
    // and is refused. A number too large for T comes back as an error in ec instead of wrapping.
    // The empty test stands first because front() on an empty string is undefined.
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || text.front() == '+' || ec != std::errc() || ptr != end ||
        value < lo || value > hi)
        return std::nullopt;
    return value;
}

// A file the game will read: it must be a regular file (a folder would run nothing, a FIFO
// would wait for a writer for good).
const CLI::Validator kReadableFile(
    [](std::string& path) -> std::string {
        // Asked before the existence test, because a folder or a FIFO does exist and would pass
        // it.
        if (auto what = engine::AtomicFile::SpecialFileAt(path))
            return "'" + path + "' is " + *what + ", not a file";
        std::error_code ec;
        // With an error code this overload does not throw: a path that cannot be looked up counts
        // as missing and is refused.
        if (!std::filesystem::exists(path, ec)) return "'" + path + "' does not exist";
        return "";
    },
    "");

// A file the game will write: absent or a regular file, never waited on.
const CLI::Validator kWritableFile(
    [](std::string& path) -> std::string {
        if (auto what = engine::AtomicFile::SpecialFileAt(path))
            return "'" + path + "' is " + *what + ", not a file";
        // Unlike kReadableFile, no existence test: an output file may well not be there yet.
        return "";
    },
    "");

// CLI11's help with our usage line in place of its own "[OPTIONS]".
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override {
        return std::string("Usage: ") + kUsageSynopsis + "\n";
    }
};

// A refusal: what was wrong, then the usage line.
std::string Refusal(const CLI::App*, const CLI::Error& e) {
    // ParseCommandLine installs this as CLI11's failure message, so cli.exit prints it for real
    // errors only; help and version have their own output.
    return std::string("rowguard: ") + e.what() + "\nUsage: " + kUsageSynopsis +
           "\nRun with --help for more information.\n";
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out) {
    CLI::App cli{
        "Rowguard: steer falling pieces, clear rows, and send the soldiers riding on them "
        "into the lane battle below."};
    cli.formatter(std::make_shared<UsageFormatter>());
    cli.failure_message(Refusal);
    cli.set_version_flag("--version", std::string("rowguard ") + BuildInfo::VersionLine(),
                         "Print the version (and the git revision it was built from) and exit");
    cli.add_flag("--headless", out.headless, "Run without a window and without an audio device");
    // Numbers are read as text and checked here: CLI11 would wrap "-1" into an unsigned seed.
    std::string frames;
    auto* framesOpt = cli.add_option("--frames", frames, "Quit after N frames")
                          ->type_name("N")
                          ->check(CLI::Validator(
                              [](std::string& text) -> std::string {
                                  // A validator returns an empty string to accept. This one only
                                  // checks, and the same conversion runs again after the parse, so
                                  // the bounds in both places have to agree. Zero is refused: "0"
                                  // gives the message, "1" passes.
                                  if (WholeNumber<long long>(text, 1, std::numeric_limits<long long>::max()))
                                      return "";
                                  return "not a whole number of at least 1: " + text;
                              },
                              ""));
    std::string seed;
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed for every random draw (same seed, same game)")
            ->type_name("N")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // Zero is a valid seed here, and the upper bound is the whole range of the
                    // 64-bit field.
                    if (WholeNumber<std::uint64_t>(text, 0, std::numeric_limits<std::uint64_t>::max()))
                        return "";
                    return "not a whole number from 0 to 18446744073709551615: " + text;
                },
                ""));
    cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE")
        ->type_name("FILE")
        ->check(kWritableFile);
    cli.add_option("--script", out.script, "Run automation console commands from FILE")
        ->type_name("FILE")
        ->check(kReadableFile);
    cli.add_flag("--console", out.console, "Read automation console commands from standard input");
    cli.add_option("--save-dir", out.saveDir, "Keep the save and local platform files in DIR")
        ->type_name("DIR");
    cli.add_option("--font", out.fontPath, "Use this font file for all text")
        ->type_name("FILE")
        ->check(kReadableFile);
    cli.add_option("--platform", out.platform, "Platform type: WX, Android, TT, Editor or DizIzaZuza")
        ->default_val("Android");
    cli.add_option("--data", out.dataDir, "Read the authored data from DIR instead of the built-in copy")
        ->type_name("DIR");
    cli.add_flag("--autoplay", out.autoplay, "Let a computer player play the board in every battle");
    // get_option throws when the name is unknown, so --headless has to be added before this
    // option.
    cli.add_option(
           "--record-audio", out.recordAudio,
           "With --headless: mix everything that would be heard and write it to FILE (WAV) at the end")
        ->type_name("FILE")
        ->check(kWritableFile)
        ->needs(cli.get_option("--headless"));
    cli.add_flag("--showcase", out.showcase, "Show the engine showcase scene instead of the game");
    cli.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    auto* windowOpt =
        cli.add_option("--window", out.windowHeight, "Window height in pixels (the width follows 9:16)")
            ->check(CLI::Range(320, 4320));
    std::string language;
    auto* languageOpt =
        cli.add_option("--lang", language, "Language of the game's texts: zh (Chinese) or en (English)")
            ->type_name("zh|en")
            ->check(CLI::IsMember({"zh", "en"}));
    // Kept, like the frame and seed options, because the replay exclusions below need the pointer.
    auto* recordOpt = cli.add_option("--record", out.record,
                                     "Record the session (seed, save, every input) to FILE for --replay")
                          ->type_name("FILE")
                          ->check(kWritableFile);
    auto* replayOpt = cli.add_option("--replay", out.replay,
                                     "Play a recording back on a scratch copy of its save; exits non-zero "
                                     "when the game does not end as recorded")
                          ->type_name("FILE");
    // A replay takes its seed, platform, data, save and inputs from the recording.
    replayOpt->excludes(recordOpt)->excludes(seedOpt)->excludes(framesOpt);
    // Exclusion works both ways in CLI11, so the order on the command line does not matter. Each
    // name must have been added above, or get_option throws. An option that would change what a
    // recording already fixes belongs in this list; --headless and --window are left out and can
    // go with --replay.
    for (const char* name :
         {"--script", "--console", "--platform", "--autoplay", "--data", "--save-dir", "--lang"})
        replayOpt->excludes(cli.get_option(name));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help, the version or the refusal. It gives 0 for the first two and
        // CLI11's own code for each kind of error; those are folded into the one code the game
        // documents.
        const int code = cli.exit(e);
        return code == 0 ? 0 : kUsageExitCode;
    }
    // Without --frames the field stays empty, which means no limit.
    if (*framesOpt) out.frames = WholeNumber<long long>(frames, 1, std::numeric_limits<long long>::max());
    // Tells `--seed 0` from no seed at all: GameApp::Init takes a seed from the clock only when
    // this is false.
    out.seedGiven = static_cast<bool>(*seedOpt);
    // The dereference relies on the validator having accepted this same text with the same bounds.
    if (out.seedGiven)
        out.seed = *WholeNumber<std::uint64_t>(seed, 0, std::numeric_limits<std::uint64_t>::max());
    // Left empty without --lang, so that the player's settings or the system's language can
    // decide.
    if (*languageOpt) out.language = ParseLanguage(language);
    // Multiplied before dividing, as 9 / 16 alone is 0 in whole numbers: 960 gives 540, and 1000
    // gives 562, the half pixel dropped. This also runs without --window, on the default height.
    out.windowWidth = out.windowHeight * 9 / 16;
    out.windowGiven = static_cast<bool>(*windowOpt);
    return std::nullopt;
}

}  // namespace rg
