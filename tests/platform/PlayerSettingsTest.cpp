#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/PlayerSettings.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using rg::Language;
using rg::PlayerSettings;

// directory_iterator gives entries in no fixed order, so the names are sorted to make listings
// comparable.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// following Load reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(PlayerSettingsTest, SettingsSurviveASaveAndLoadAndAMissingFileMeansTheDefaults) {
    platformtest::TempSaveFolder folder;
    EXPECT_EQ(PlayerSettings::Load(folder.dir), PlayerSettings{});
    EXPECT_TRUE(FilesIn(folder.dir).empty()) << "loading never writes";

    PlayerSettings changed;
    changed.musicVolume = 0.25f;
    changed.effectsVolume = 0.0f;
    changed.screenShake = false;
    changed.fullscreen = true;
    changed.language = Language::English;
    changed.doubleSpeed = true;
    std::string error;
    ASSERT_TRUE(changed.Save(folder.dir, &error)) << error;
    EXPECT_EQ(PlayerSettings::Load(folder.dir), changed);
    // Save must leave just the finished file behind, with no helper file beside it.
    EXPECT_EQ(FilesIn(folder.dir), std::vector<std::string>{"settings.json"});

    // A newer version's keys are ignored; keys left out keep their defaults.
    Write(folder.dir + "settings.json", R"({"language": "en", "colourBlindMode": true})");
    PlayerSettings english;
    english.language = Language::English;
    EXPECT_EQ(PlayerSettings::Load(folder.dir), english);
}

TEST(PlayerSettingsTest, ADamagedFileIsMovedAsideOnceWithALogLineAndTheDefaultsUsed) {
    // Each text fails for a different reason: the first breaks off early, "deep" is balanced but
    // nested 10000 levels, and the rest are valid JSON with an unacceptable shape or value.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"musicVolume\": 0.5,"},
        {"deep", std::string(10000, '[') + std::string(10000, ']')},
        {"not an object", "[1, 2]"},
        {"volume out of range", R"({"musicVolume": 1.5})"},
        {"volume of the wrong type", R"({"effectsVolume": "loud"})"},
        {"switch of the wrong type", R"({"fullscreen": 1})"},
        {"unknown language", R"({"language": "fr"})"},
    };
    for (const auto& [name, text] : cases) {
        // A fresh folder and recorder for each case keep the counts of one file and one warning
        // independent of earlier cases.
        platformtest::TempSaveFolder folder;
        platformtest::LogRecorder log;
        Write(folder.dir + "settings.json", text);
        EXPECT_EQ(PlayerSettings::Load(folder.dir), PlayerSettings{}) << name;
        const std::vector<std::string> files = FilesIn(folder.dir);
        ASSERT_EQ(files.size(), 1u) << name;
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the name is left open.
        EXPECT_EQ(files[0].rfind("settings.json.bad-", 0), 0u) << name << ": " << files[0];
        int warnings = 0;
        // The comparison adds 1 for a line that mentions the file and 0 otherwise.
        for (const std::string& line : log.lines) warnings += line.find("settings.json") != std::string::npos;
        EXPECT_EQ(warnings, 1) << name;
        // The next start finds no file and plays on the defaults without a word.
        EXPECT_EQ(PlayerSettings::Load(folder.dir), PlayerSettings{}) << name;
    }
}

// Two damaged files met in the same second (two starts, or a replay's scratch folder) each
// keep a copy of their own: the second never replaces the first's.
TEST(PlayerSettingsTest, EveryDamagedFileSetAsideIsKept) {
    platformtest::TempSaveFolder folder;
    const std::vector<std::string> damaged = {"{\"musicVolume\": 0.5,", R"({"language": "fr"})", "[]"};
    for (const std::string& text : damaged) {
        Write(folder.dir + "settings.json", text);
        EXPECT_EQ(PlayerSettings::Load(folder.dir), PlayerSettings{});
    }
    std::vector<std::string> kept;
    for (const std::string& name : FilesIn(folder.dir)) {
        EXPECT_EQ(name.rfind("settings.json.bad-", 0), 0u) << name;
        kept.push_back(platformtest::ReadText(folder.dir + name));
    }
    std::vector<std::string> expected = damaged;
    std::sort(expected.begin(), expected.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, expected);
}

// A write of the settings killed part-way strands its temporary file; the next start clears
// those of writers that are gone, and keeps one this process may still be writing.
TEST(PlayerSettingsTest, LoadingClearsTheTemporariesOfWritesCutShort) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // reaped: its id names no process now

    platformtest::TempSaveFolder folder;
    const std::string ours = "settings.json.tmp-" + std::to_string(::getpid()) + "-0";
    for (const std::string& name : {"settings.json.tmp-" + std::to_string(child) + "-4", ours})
        Write(folder.dir + name, "{\"musicVol");
    Write(folder.dir + "settings.json", R"({"musicVolume": 0.5})");

    EXPECT_FLOAT_EQ(PlayerSettings::Load(folder.dir).musicVolume, 0.5f);
    EXPECT_EQ(FilesIn(folder.dir), (std::vector<std::string>{"settings.json", ours}));
    // Nothing to read but a stranded write: the defaults, and the folder cleared all the same.
    std::filesystem::remove(folder.dir + "settings.json");
    Write(folder.dir + "settings.json.tmp-" + std::to_string(child) + "-5", "{");
    EXPECT_EQ(PlayerSettings::Load(folder.dir), PlayerSettings{});
    EXPECT_EQ(FilesIn(folder.dir), std::vector<std::string>{ours});
}

// A second copy of the game, turned away, reads the player's language without a trace.
TEST(PlayerSettingsTest, PeekingReadsTheFileAndChangesNothing) {
    platformtest::TempSaveFolder folder;
    EXPECT_EQ(PlayerSettings::Peek(folder.dir), PlayerSettings{});
    Write(folder.dir + "settings.json", R"({"language": "en"})");
    EXPECT_EQ(PlayerSettings::Peek(folder.dir).language, Language::English);
    Write(folder.dir + "settings.json", R"({"language": 3})");
    Write(folder.dir + "settings.json.tmp-999999999-0", "{");
    EXPECT_EQ(PlayerSettings::Peek(folder.dir), PlayerSettings{});
    EXPECT_EQ(FilesIn(folder.dir),
              (std::vector<std::string>{"settings.json", "settings.json.tmp-999999999-0"}));
}

}  // namespace
