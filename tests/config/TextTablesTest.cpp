// The two text tables and the English of the data files' own texts: every fault names its file
// and key, the shipped tables are whole, and the lookups follow the language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "config/DataSource.h"
#include "config/GameData.h"
#include "config/TextKeys.h"
#include "config/TextTables.h"
#include "config/Texts.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"
#include "tests/config/ConfigTestSupport.h"

namespace {

using nlohmann::json;
using rg::DataFaults;
using rg::DataSource;
using rg::Language;
using rg::TextTables;

// The shipped files with `edit` applied to the parsed file `name`.
std::map<std::string, std::string> Edited(const std::string& name, const std::function<void(json&)>& edit) {
    // The edit works on a copy of the whole shipped set, so the one changed file sits among intact
    // ones. `at` throws on a name the set lacks, so a mistyped file name cannot slip in as a new
    // entry.
    auto files = configtest::ShippedTexts();
    json root = json::parse(files.at(name));
    edit(root);
    files[name] = root.dump(2);
    return files;
}

// The shipped files with `edit` applied to both text tables.
std::map<std::string, std::string> EditedBoth(const std::function<void(json&)>& edit) {
    auto files = Edited("texts_zh", edit);
    json en = json::parse(files.at("texts_en"));
    edit(en);
    files["texts_en"] = en.dump(2);
    return files;
}

// Every fault of loading `files`: the game data and the power-ups' texts.
std::string LoadFaults(const std::map<std::string, std::string>& files) {
    // Loading runs in two stages. Faults in the game data are returned at once, because the
    // power-up check needs the text tables that only a successful load provides. A case that
    // breaks both would therefore show only the first stage's faults.
    const DataSource source = DataSource::Texts(files);
    rg::GameDataLoad load = rg::GameData::Load(source);
    if (!load) return load.Error();
    DataFaults faults;
    rg::PowerUpCatalog::Load(source).CheckTexts(load.data->texts, source.Label("powerups"), faults);
    return faults.Text();
}

// This is the control for the cases below: with the unedited files giving an empty fault text, a
// fault found there comes from the edit.
TEST(TextTables, ShippedTablesAndDataTextsLoadWithoutFaults) {
    EXPECT_EQ(LoadFaults(configtest::ShippedTexts()), "");
}

// `files` is a complete set ready to load, not just the broken file, and `expected` needs to be
// only part of the resulting fault text.
struct Breakage {
    const char* what;
    std::map<std::string, std::string> files;
    const char* expected;  // the fault line, file and key included
};

TEST(TextTables, EveryFaultNamesItsFileAndKey) {
    const Breakage cases[] = {
        {"a key only in Chinese", Edited("texts_en", [](json& t) { t.erase("pause.title"); }),
         "data/texts_en.json: pause.title: is missing (it has a text in data/texts_zh.json)"},
        {"a key only in English", Edited("texts_zh", [](json& t) { t.erase("pause.title"); }),
         "data/texts_zh.json: pause.title: is missing (it has a text in data/texts_en.json)"},
        {"other placeholders", Edited("texts_en", [](json& t) { t["battle.day"] = "Day {0}"; }),
         "data/texts_en.json: battle.day: has the placeholders \"{0}\" but data/texts_zh.json has "
         "\"{0}{1}\""},
        {"a text that is not a string", Edited("texts_zh", [](json& t) { t["pause.title"] = 3; }),
         "data/texts_zh.json: pause.title: must be a text"},
        {"an army card without its English name",
         Edited("texts_en", [](json& t) { t.erase("card.1003.name"); }),
         "data/army_cards.json: armyDataSOList[2].armyName: has no English text: data/texts_en.json has no "
         "key "
         "\"card.1003.name\""},
        {"a card's level line without English",
         Edited("texts_en", [](json& t) { t.erase("card.1004.level.5"); }),
         "data/army_cards.json: armyDataSOList[3].levelDescriptionList[1].description: has no English text"},
        {"a power-up without its English level",
         Edited("texts_en", [](json& t) { t.erase("powerup.heal_wave_2.level"); }),
         "data/powerups.json: powerUps[1].levelText: has no English text: data/texts_en.json has no key "
         "\"powerup.heal_wave_2.level\""},
        {"a power-up description with a placeholder its English lacks",
         Edited("powerups",
                [](json& p) { p["powerUps"][6]["_description"] = "召唤一名弓箭手，每次射出{0}支箭"; }),
         "data/powerups.json: powerUps[6]._description: has the placeholders \"{0}\" but its English "
         "(data/texts_en.json: powerup.archer_1.desc) has \"\""},
        // Once a width this large ran the first battle out of memory.
        {"a placeholder with a huge width",
         EditedBoth([](json& t) { t["battle.day"] = "{0}/{1:>2000000000}"; }),
         "data/texts_zh.json: battle.day: has the placeholder \"{1:>2000000000}\"; a text may hold only {0} "
         "to "
         "{1}, each plain or as {0:02}"},
        {"a format spec the code does not use", EditedBoth([](json& t) { t["menu.stage"] = "{0:x}"; }),
         "data/texts_en.json: menu.stage: has the placeholder \"{0:x}\""},
        {"an index past the arguments", EditedBoth([](json& t) { t["battle.day"] = "{0}/{1} {2}"; }),
         "data/texts_zh.json: battle.day: has the placeholder \"{2}\""},
        {"a stray brace", Edited("texts_en", [](json& t) { t["pause.title"] = "Paused }"; }),
         "data/texts_en.json: pause.title: has the placeholder \"}\""},
        {"a key the code names missing from both tables",
         EditedBoth([](json& t) { t.erase("battle.nextWave"); }),
         "data/texts_zh.json: battle.nextWave: is missing (the game shows this text)"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string faults = LoadFaults(c.files);
        EXPECT_NE(faults.find(c.expected), std::string::npos) << faults;
    }
    auto files = configtest::ShippedTexts();
    files.erase("texts_en");
    EXPECT_NE(LoadFaults(files).find("data/texts_en.json: is missing or cannot be read"), std::string::npos);
}

// The list of keys the load checks is the keys the code names: a key named in a source file and
// not listed would go unchecked, and a listed key named nowhere would refuse data for nothing.
TEST(TextTables, TheCheckedKeysAreTheKeysTheCodeNames) {
    // Key-shaped literals ("pause.title") under the tables' own first segments.
    std::set<std::string> prefixes;
    const json zh = json::parse(configtest::ShippedTexts().at("texts_zh"));
    for (const auto& [key, text] : zh.items()) prefixes.insert(key.substr(0, key.find('.')));
    const std::regex literal(R"re("([a-z]+)\.([A-Za-z0-9_.]+)")re");
    std::set<std::string> named;
    for (const char* folder : {"app", "board", "config", "core", "enemies", "platform", "powerups",
                               "progression", "scenes", "ui", "army", "art"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(ROWGUARD_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            if (entry.path().filename() == "TextKeys.cpp") continue;  // the list itself
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m) {
                if (!prefixes.contains((*m)[1].str())) continue;
                const std::string key = (*m)[1].str() + "." + (*m)[2].str();
                if (key.ends_with(".")) continue;      // the front of a key built from an id
                if (key.ends_with(".json")) continue;  // a file name ("settings.json")
                named.insert(key);
            }
        }
    }
    ASSERT_FALSE(named.empty()) << "no key found in the sources under " << ROWGUARD_SOURCE_DIR;
    std::set<std::string> listed;
    for (std::string_view key : rg::TextKeys::All()) listed.insert(std::string(key));
    for (const std::string& key : named)
        EXPECT_TRUE(listed.contains(key)) << key << " is not in config/TextKeys.cpp";
    for (const std::string& key : listed) EXPECT_TRUE(named.contains(key)) << key << " is named by no source";
}

TEST(Texts, LookupsFollowTheLanguageAndDataTextsKeepTheirChinese) {
    // The language is global state shared with other tests. This test relies on starting in
    // Chinese and puts that back in its last line, which is reached even after a failed EXPECT.
    ASSERT_EQ(rg::CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(rg::Tr("pause.title"), "暂停");
    EXPECT_EQ(rg::Tr("battle.day", 2, 10), "第2/10天");
    EXPECT_EQ(rg::TrData("card.1001.name", "步兵"), "步兵");
    rg::SetLanguage(Language::English);
    EXPECT_EQ(rg::Tr("pause.title"), "Paused");
    EXPECT_EQ(rg::Tr("battle.day", 2, 10), "Day 2/10");
    EXPECT_EQ(rg::TrData("card.1001.name", "步兵"), "Pawn");
    EXPECT_EQ(rg::TrData("card.9999.name", "无名"), "无名");  // no English: the data's own text
    // An unknown key comes back as itself, whereas a data text without English falls back to the
    // text passed in.
    EXPECT_EQ(rg::Tr("no.such.key"), "no.such.key");
    rg::SetLanguage(Language::Chinese);
}

}  // namespace
