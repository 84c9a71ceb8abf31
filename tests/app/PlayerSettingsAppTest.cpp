#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// The game binary run headless on a save folder holding `settings`; the `state` it answers.
nlohmann::json StateWithSettings(const std::string& settings) {
    char pattern[] = "/tmp/rowguard-settings-test-XXXXXX";
    if (!mkdtemp(pattern)) return nullptr;
    const std::string dir = std::string(pattern) + "/";
    std::ofstream(dir + "settings.json") << settings;
    std::ofstream(dir + "script.txt") << "step 5\nstate\nquit\n";
    const std::string command = std::string(ROWGUARD_GAME_BINARY) + " --headless --save-dir " + dir +
                                " --script " + dir + "script.txt 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    std::string output;
    for (int c; p && (c = std::fgetc(p)) != EOF;) output.push_back(static_cast<char>(c));
    if (p) pclose(p);
    std::filesystem::remove_all(dir);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            j.is_object() && j.contains("state"))
            return j["state"];
    return nullptr;
}

TEST(PlayerSettingsAppTest, TheGameStartsOnTheVolumesOfItsSettingsFileAndOnDefaultsForABrokenOne) {
    const nlohmann::json quiet = StateWithSettings(R"({"musicVolume": 0.25, "effectsVolume": 0.5})");
    ASSERT_TRUE(quiet.is_object());
    EXPECT_FLOAT_EQ(quiet["audio"]["settings"]["music"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(quiet["audio"]["settings"]["effects"].get<float>(), 0.5f);

    const nlohmann::json broken = StateWithSettings(R"({"musicVolume": "loud"})");
    ASSERT_TRUE(broken.is_object());
    EXPECT_FLOAT_EQ(broken["audio"]["settings"]["music"].get<float>(), 1.0f);
}

}  // namespace
