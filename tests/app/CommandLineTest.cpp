// What the command line refuses before the game starts: numbers out of their range (a seed is
// an unsigned 64-bit number, at least one frame) and paths the game could not use or would wait
// on for good (a folder as the script, a FIFO as a file to read or write). Each refusal names
// the value and keeps the usage errors' exit code.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/base/TempFolder.h"

namespace {

std::optional<int> Parse(std::vector<std::string> args, rg::AppOptions& out, std::string* printed = nullptr) {
    args.insert(args.begin(), "rowguard");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto code = rg::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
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
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::ofstream(dir + "/script.txt") << "state\n";
    }
    void TearDown() override { folder.Remove(); }
    engine::TempFolder folder;
    std::string dir, fifo;
};

constexpr int kUsageError = static_cast<int>(CLI::ExitCodes::ValidationError);

TEST_F(CommandLineTest, RefusesWhatItCannotUseNamingTheValue) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // part of the refusal
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        rg::AppOptions out;
        std::string printed;
        EXPECT_EQ(Parse(c.args, out, &printed), kUsageError);
        EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        EXPECT_LT(printed.size(), 400u) << "a short line, not a bound of hundreds of digits";
    }
}

TEST_F(CommandLineTest, TakesEveryValueInRange) {
    rg::AppOptions out;
    EXPECT_EQ(Parse({"--seed", "18446744073709551615", "--frames", "1", "--script", dir + "/script.txt",
                     "--record", dir + "/new.replay", "--screenshot", dir + "/shot.png"},
                    out),
              std::nullopt);
    EXPECT_TRUE(out.seedGiven);
    EXPECT_EQ(out.seed, 18446744073709551615ull);
    EXPECT_EQ(out.frames, 1);
    rg::AppOptions zero;
    EXPECT_EQ(Parse({"--seed", "0"}, zero), std::nullopt);
    EXPECT_TRUE(zero.seedGiven);
    EXPECT_EQ(zero.seed, 0u);
}

}  // namespace
