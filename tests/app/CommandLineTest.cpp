// What the command line refuses before the game starts: numbers out of their range (a seed is
// an unsigned 64-bit number, at least one frame) and paths the game could not use or would wait
// on for good (a folder as the script, a FIFO as a file to read or write). Each refusal names
// the value and exits with the usage errors' code (2) after the usage line. The usage line lists
// every option `--help` knows, and so does the README's; `--version` names the build.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "common/BuildInfo.h"
#include "engine/base/TempFolder.h"

namespace {

// Runs `rg::ParseCommandLine` inside the test process and judges the exit code it returns, the
// options it fills in and the text it prints. Parse puts a program name in front of the arguments
// and joins both output streams into one string; nullopt from it means the run may go on, while a
// number is the code to exit with. The fixture supplies a real folder, FIFO and script file for
// the path cases. The last test compares option names as sets, so their order and repeats do not
// count.
std::optional<int> Parse(std::vector<std::string> args, rg::AppOptions& out, std::string* printed = nullptr) {
    args.insert(args.begin(), "rowguard");
    // These pointers lead into the strings of `args`, so the vector must not change until the
    // parser returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto code = rg::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
    // Both captures have to end before returning, since gtest allows one open capture per stream
    // and the next call starts new ones. Standard output comes first in the joined text, whichever
    // was printed first.
    std::string text = testing::internal::GetCapturedStdout();
    text += testing::internal::GetCapturedStderr();
    if (printed) *printed = text;
    return code;
}

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        folder = engine::TempFolder("cli");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.path().string();
        fifo = dir + "/pipe";
        // Nobody holds the other end, so an ordinary open of this pipe would block the test
        // instead of failing it.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The temporary stream closes at the end of the statement, so the script is on disk before
        // a test parses its path.
        std::ofstream(dir + "/script.txt") << "state\n";
    }
    void TearDown() override { folder.Remove(); }
    engine::TempFolder folder;
    std::string dir, fifo;
};

constexpr int kUsageError = 2;

// Every "--name" in `text`.
std::set<std::string> OptionNames(const std::string& text) {
    // Inner hyphens belong to the name: `--record-audio` is found whole, not as `--record`.
    static const std::regex option(R"(--[a-z][a-z-]*)");
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        names.insert(it->str());
    return names;
}

TEST_F(CommandLineTest, RefusesWhatItCannotUseNamingTheValue) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // part of the refusal
    };
    // Built inside the test because `dir` and `fifo` are only set in SetUp. 18446744073709551616
    // is 2^64, one past the largest seed, so a parser that wrapped it to 0 would be caught.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed: not a whole number from 0 to 18446744073709551615: -1"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--seed", "99999999999999999999999999"}, "99999999999999999999999999"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--frames", "0"}, "--frames: not a whole number of at least 1: 0"},
        {{"--frames", "-3"}, "at least 1"},
        {{"--script", dir}, "'" + dir + "' is a folder, not a file"},
        {{"--script", fifo}, "'" + fifo + "' is a FIFO, not a file"},
        {{"--script", dir + "/none.txt"}, "does not exist"},
        {{"--record", fifo}, "'" + fifo + "' is a FIFO"},
        {{"--headless", "--record-audio", fifo}, "'" + fifo + "' is a FIFO"},
        {{"--screenshot", fifo}, "'" + fifo + "' is a FIFO"},
        {{"--font", fifo}, "'" + fifo + "' is a FIFO"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--record-audio", dir + "/a.wav"}, "--record-audio requires --headless"},
        {{"--headless", "--replay", dir + "/r.replay", "--seed", "3"}, "excludes --replay"},
        {{"--lang", "fr"}, "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        rg::AppOptions out;
        std::string printed;
        EXPECT_EQ(Parse(c.args, out, &printed), kUsageError);
        EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string("Usage: ") + rg::kUsageSynopsis), std::string::npos) << printed;
        // The bound grows with the synopsis, which leaves 400 characters for the refusal itself
        // however many options are added.
        EXPECT_LT(printed.size(), 400u + std::strlen(rg::kUsageSynopsis))
            << "a short line, not a bound of hundreds of digits";
    }
}

TEST_F(CommandLineTest, TakesEveryValueInRange) {
    rg::AppOptions out;
    // The replay and the picture do not exist yet: paths to be written may be new, while the
    // script must already be there.
    EXPECT_EQ(Parse({"--seed", "18446744073709551615", "--frames", "1", "--script", dir + "/script.txt",
                     "--record", dir + "/new.replay", "--screenshot", dir + "/shot.png"},
                    out),
              std::nullopt);
    EXPECT_TRUE(out.seedGiven);
    EXPECT_EQ(out.seed, 18446744073709551615ull);
    EXPECT_EQ(out.frames, 1);
    // Zero is a valid seed, so `seedGiven` has to tell it was asked for.
    rg::AppOptions zero;
    EXPECT_EQ(Parse({"--seed", "0"}, zero), std::nullopt);
    EXPECT_TRUE(zero.seedGiven);
    EXPECT_EQ(zero.seed, 0u);
}

TEST_F(CommandLineTest, VersionAndHelpEndTheRunWell) {
    rg::AppOptions out;
    std::string printed;
    EXPECT_EQ(Parse({"--version"}, out, &printed), 0);
    // Being an exact match of both streams, this also shows that nothing went to standard error.
    EXPECT_EQ(printed, "rowguard " + rg::BuildInfo::VersionLine() + "\n");
    EXPECT_NE(printed.find(rg::BuildInfo::Version()), std::string::npos);

    EXPECT_EQ(Parse({"--help"}, out, &printed), 0);
    EXPECT_EQ(printed.rfind(std::string("Rowguard"), 0), 0u) << printed;
    EXPECT_NE(printed.find(std::string("Usage: ") + rg::kUsageSynopsis), std::string::npos) << printed;
}

// The usage line, --help's option list and the README's synopsis name the same options.
TEST_F(CommandLineTest, EverySynopsisListsEveryOption) {
    rg::AppOptions out;
    std::string help;
    ASSERT_EQ(Parse({"--help"}, out, &help), 0);
    // Cut at the heading, because the usage line above it names options too and would hide one
    // missing from the list.
    const std::string listed = help.substr(
        help.find("Options:") != std::string::npos ? help.find("Options:") : help.find("OPTIONS:"));
    const std::set<std::string> options = OptionNames(listed);
    // Keeps the comparisons below from passing on empty or nearly empty sets.
    ASSERT_GT(options.size(), 15u) << help;
    EXPECT_EQ(OptionNames(rg::kUsageSynopsis), options);

    std::ifstream readme(std::string(ROWGUARD_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::size_t start = all.find("\n    rowguard [");
    ASSERT_NE(start, std::string::npos) << "the README's synopsis";
    // The synopsis ends at the first blank line; without one, the rest of the README is compared.
    const std::size_t end = all.find("\n\n", start + 1);
    EXPECT_EQ(OptionNames(all.substr(start, end - start)), options) << all.substr(start, end - start);
}

}  // namespace
