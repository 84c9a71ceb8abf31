/*
 * Pins the JSON that PlayerSettings writes and reads, down to the exact error text, and the
 * language used before the player picks one. The first half stays in process: ToJson output or
 * hand-made documents go into FromJson, which yields an empty optional on a fault. The second half
 * starts the game binary on a throwaway save folder, sets the locale through LANG and reads the
 * language from the states it prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PlayerSettings.h"
#include "platform/SettingsService.h"

namespace {

using engine::InputAction;
using engine::InputSource;
using rg::Language;
using rg::PlayerSettings;

TEST(SettingsControlsTest, ControlsWindowAndAnUnchosenLanguageRoundTrip) {
    PlayerSettings fresh;
    const nlohmann::json freshJson = fresh.ToJson();
    EXPECT_FALSE(freshJson.contains("language")) << "nothing chosen yet, nothing written";
    EXPECT_FALSE(freshJson.contains("window"));
    // Order counts here. A braced list of plain strings becomes a JSON array, not an object.
    EXPECT_EQ(freshJson["controls"]["Rotate"]["keys"], (nlohmann::json{"Up", "W", "X"}));
    EXPECT_EQ(freshJson["controls"]["Drop"]["pad"], (nlohmann::json{"PadB", "PadDown"}));

    PlayerSettings changed;
    changed.language = Language::English;
    ASSERT_TRUE(changed.controls.Bind(InputAction::Pause, InputSource::Keyboard, engine::Key::Tab));
    ASSERT_TRUE(changed.controls.Bind(InputAction::Rotate, InputSource::Controller, engine::PadButton::Y));
    // The negative x has to survive the trip, so a position can't share the lower bounds of width
    // and display, which are 1 and 0.
    changed.window = rg::WindowPlace{-20, 40, 432, 768, 1};
    const std::optional<PlayerSettings> back = PlayerSettings::FromJson(changed.ToJson(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, changed);

    // A file from before the controls: every action keeps its default.
    const std::optional<PlayerSettings> old = PlayerSettings::FromJson({{"language", "zh"}}, nullptr);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->controls, engine::ControlBindings::Defaults());
    EXPECT_EQ(old->language, Language::Chinese);
}

TEST(SettingsControlsTest, AFaultyControlOrWindowNamesItsKey) {
    // W clashes in the third case although the file names only Drop: Rotate is absent, keeps its
    // default keys Up, W and X, and so still holds W. The last case leaves out display and gets
    // the range message for it.
    const struct {
        nlohmann::json json;
        const char* error;
    } cases[] = {
        {{{"controls", {{"Rotate", {{"keys", {"Up", "Sideways"}}}}}}},
         "controls.Rotate.keys: \"Sideways\" is not a known control"},
        {{{"controls", {{"Drop", {{"keys", nlohmann::json::array()}}}}}},
         "controls.Drop.keys: not a list of names"},
        {{{"controls", {{"Drop", {{"keys", {"W"}}}}}}}, "controls: Drop: W is bound to another action too"},
        {{{"controls", {{"Pause", {{"pad", {"Escape"}}}}}}},
         "controls.Pause.pad: \"Escape\" is not a known control"},
        {{{"controls", 3}}, "controls: not an object"},
        {{{"window", {{"x", 0}, {"y", 0}, {"width", 0}, {"height", 100}, {"display", 0}}}},
         "window.width: not a whole number from 1 to 100000"},
        {{{"window", {{"x", 0}, {"y", 0}, {"width", 10}, {"height", 100}}}},
         "window.display: not a whole number from 0 to 100000"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by one can't satisfy the next.
        std::string error;
        EXPECT_FALSE(PlayerSettings::FromJson(c.json, &error)) << c.json.dump();
        EXPECT_EQ(error, c.error) << c.json.dump();
    }
}

TEST(SettingsControlsTest, TheSystemLocalePicksTheFirstLanguage) {
    // An empty result means the locale names no language; a language the game lacks, such as
    // French, gives English instead.
    const struct {
        const char* locale;
        std::optional<Language> language;
    } cases[] = {
        {"zh_CN.UTF-8", Language::Chinese},
        {"zh-Hant", Language::Chinese},
        {"zh", Language::Chinese},
        {"en_US.UTF-8", Language::English},
        {"fr_FR@euro", Language::English},
        {"de", Language::English},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rg::SettingsService::LanguageOfLocale(c.locale), c.language) << c.locale;
}

}  // namespace

// ---- the first start, through the game binary ----

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/GameBinary.h"

namespace {

// A fresh save folder's first start under the system locale `lang` (with `settings` written
// first unless empty): the language the game speaks.
std::string FirstStartLanguage(const std::string& lang, const std::string& settings = "") {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/rowguard-locale-XXXXXX";
    if (!mkdtemp(pattern)) return "no folder";
    const std::string dir = std::string(pattern) + "/";
    if (!settings.empty()) std::ofstream(dir + "settings.json") << settings;
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(dir + "script.txt") << "state\nquit\n";
    // The three cleared variables would outrank LANG if the machine running the test had them set.
    const std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=" + lang + " " +
                                ROWGUARD_GAME_BINARY + " --headless --save-dir " + dir + " --script " + dir +
                                "script.txt 2>/dev/null";
    const std::vector<nlohmann::json> states = gametest::States(gametest::Output(command));
    std::filesystem::remove_all(dir);
    // The fallback words match no language code, so a failed run fails the caller's comparison and
    // shows its cause.
    return states.empty() ? "no state" : states.back().value("language", "none");
}

TEST(FirstStartTest, TheSystemLanguageSpeaksUntilThePlayerChoosesOne) {
    EXPECT_EQ(FirstStartLanguage("en_US.UTF-8"), "en");
    EXPECT_EQ(FirstStartLanguage("zh_CN.UTF-8"), "zh");
    EXPECT_EQ(FirstStartLanguage("C.UTF-8"), "zh") << "no language named: the game's own";
    EXPECT_EQ(FirstStartLanguage("en_US.UTF-8", R"({"language": "zh"})"), "zh") << "a chosen language wins";
    EXPECT_EQ(FirstStartLanguage("zh_CN.UTF-8", R"({"language": "en"})"), "en");
}

}  // namespace
