/*
 * Checks how platform names are parsed, and that the platform module forwards calls to its
 * mini-game host under WX but not under the other types tried. The module tests go through static
 * calls that reach the module last added to a world, with a FakeHost to record what arrives. The
 * report tests use the desktop host instead and read back the file it writes, so they cover the
 * path from a WXReport call to a line of JSON on disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "platform/LocalMiniGameHost.h"
#include "platform/PlatFormModule.h"
#include "platform/PlatformType.h"
#include "platform/WXReport.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platformtest::FakeHost;
using platformtest::Frames;
using rg::PlatformType;

TEST(PlatformTypeTest, ParsesEveryNameAnyCaseAndExplainsBadOnes) {
    struct Case {
        std::string text;
        std::optional<PlatformType> expected;
    };
    // Matching ignores case but not spaces: "WX " with its trailing space is refused. "1" is
    // refused too, although the enum has that value, because names are accepted and numbers are
    // not.
    const Case cases[] = {
        {"WX", PlatformType::WX},
        {"Android", PlatformType::Android},
        {"TT", PlatformType::TT},
        {"Editor", PlatformType::Editor},
        {"DizIzaZuza", PlatformType::DizIzaZuza},
        {"android", PlatformType::Android},
        {"dizizazuza", PlatformType::DizIzaZuza},
        {"", std::nullopt},
        {"WX ", std::nullopt},
        {"iOS", std::nullopt},
        {"1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        std::string error;
        EXPECT_EQ(rg::ParsePlatformType(c.text, &error), c.expected);
        if (c.expected) {
            EXPECT_TRUE(error.empty());
            // Called without the error pointer here, so that argument has to stay optional.
            EXPECT_EQ(rg::ParsePlatformType(std::string(rg::ToString(*c.expected))), c.expected)
                << "names round-trip";
        } else {
            EXPECT_NE(error.find("WX, Android, TT, Editor, DizIzaZuza"), std::string::npos) << error;
            // An empty text has nothing to quote, so its message is checked just for the list of
            // valid names.
            if (!c.text.empty()) {
                EXPECT_NE(error.find("'" + c.text + "'"), std::string::npos) << error;
            }
        }
    }
    // The numbers are part of saved settings and reports.
    EXPECT_EQ(static_cast<int>(PlatformType::WX), 0);
    EXPECT_EQ(static_cast<int>(PlatformType::DizIzaZuza), 4);
    EXPECT_EQ(static_cast<int>(rg::AdType::AddTiLi), 1);
    EXPECT_EQ(static_cast<int>(rg::AdType::Revive), 4);
}

TEST(PlatFormModuleTest, VibrationShareAndFrameRateGoToTheHostOnlyOnTheMiniGame) {
    for (PlatformType type :
         {PlatformType::WX, PlatformType::Android, PlatformType::Editor, PlatformType::DizIzaZuza}) {
        SCOPED_TRACE(std::string(rg::ToString(type)));
        const bool mini = type == PlatformType::WX;
        engine::World world;
        // Starts at 30 so that both outcomes show: 60 means the module wrote the engine's cap, and
        // 30 means it left the cap alone.
        engine::Time::targetFrameRate = 30;
        FakeHost host;
        world.CreateObject("Platform")->AddComponent<rg::PlatFormModule>(type, &host);
        // Read before any frame is stepped, so the rate must be set while the component is being
        // added. The 0 expected off WX is FakeHost's initial value, meaning it was not asked.
        EXPECT_EQ(host.preferredFps, mini ? 60 : 0);
        EXPECT_EQ(engine::Time::targetFrameRate, mini ? 30 : 60) << "elsewhere the engine's frame cap is set";
        Frames(world);

        rg::PlatFormModule::VibrateShort();
        rg::PlatFormModule::ShareWXMessage();
        if (!mini) {
            EXPECT_TRUE(host.vibrations.empty());
            EXPECT_TRUE(host.shares.empty());
            EXPECT_FALSE(host.shareMenu);
            continue;
        }
        EXPECT_EQ(host.vibrations, std::vector<std::string>{"light"});
        ASSERT_EQ(host.shares.size(), 1u);
        const rg::ShareCard& card = host.shares[0];
        EXPECT_FALSE(card.title.empty());
        EXPECT_EQ(card.imageUrlId.size(), 24u);
        EXPECT_FALSE(card.imageUrl.empty());
        ASSERT_TRUE(host.shareMenu) << "the share menu's default card is registered at start";
        // Calling the registered provider builds the card afresh; its title must agree with the
        // card that was shared directly.
        EXPECT_EQ(host.shareMenu().title, card.title);
    }
}

// (A second module removing itself is the single-instance rule, tested for every manager kind.)
TEST(PlatFormModuleTest, WxWithoutHostStaysQuiet) {
    platformtest::LogRecorder log;
    engine::World world;
    auto* first = world.CreateObject("Platform")->AddComponent<rg::PlatFormModule>(PlatformType::WX, nullptr);
    Frames(world);
    // A missing host does not stop the module from registering itself as the instance; MiniGame()
    // is what tells callers that there is no host.
    EXPECT_EQ(rg::PlatFormModule::Instance(), first);
    EXPECT_TRUE(log.Contains("WX needs a mini-game host"));
    EXPECT_EQ(rg::PlatFormModule::MiniGame(), nullptr);
    rg::PlatFormModule::VibrateShort();  // nothing to call, nothing to crash
    rg::WXReport::ReportEnterGame();
}

// The reports as the desktop host writes them.
class ReportTest : public ::testing::Test {
protected:
    void Make(PlatformType type) {
        engine::GameObject* o = world.CreateObject("Platform");
        // The host is added before the module because the module takes the pointer when it is
        // created. Both sit on one object, which the world owns.
        host = o->AddComponent<rg::LocalMiniGameHost>();
        o->AddComponent<rg::PlatFormModule>(type, host);
    }
    // The ordered JSON type keeps keys as they stand in the file, which the order checks rely on.
    // A line that is not valid JSON throws here and fails the test.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> out;
        for (const std::string& l : platformtest::ReadLines(host->ReportFilePath()))
            out.push_back(nlohmann::ordered_json::parse(l));
        return out;
    }

    // Declared first so that the data path is set before a host exists, and so that the folder
    // outlives the world, since members are destroyed in reverse order.
    platformtest::TempSaveFolder folder;
    engine::World world;
    rg::LocalMiniGameHost* host = nullptr;
};

TEST_F(ReportTest, EachReportAppendsOneLineWithItsFieldsInOrder) {
    Make(PlatformType::WX);
    rg::WXReport::ReportEnterGame();
    rg::WXReport::ReportStageInfoByHideMiniProgram(2, 5);
    rg::WXReport::ReportWatchAd(rg::AdType::GetAllPower, false, 4, 6);
    EXPECT_EQ(host->ReportFilePath(), folder.dir + "reports.jsonl");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The data is compared as exact text, so key spelling, key order and number form all count.
    // ReportWatchAd(GetAllPower, false, 4, 6) becomes isfinished 0, adtype 3, then the stages 4
    // and 6.
    const std::pair<std::string, std::string> expected[] = {
        {"game_start", R"({"curcurrent_stage_index":0,"highest_stage_index":0})"},
        {"stage_index_by_hide_miniprogram", R"({"curcurrent_stage_index":2,"highest_stage_index":5})"},
        {"watch_ad", R"({"isfinished":0,"adtype":3,"curcurrent_stage_index":4,"highest_stage_index":6})"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        std::vector<std::string> keys;
        for (const auto& [key, value] : lines[i].items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"event", "time", "data"}));
        EXPECT_EQ(lines[i]["event"], expected[i].first);
        EXPECT_TRUE(lines[i]["time"].is_number_integer());
        // A clock in seconds would give about 1.7 billion and fail this bound.
        EXPECT_GT(lines[i]["time"].get<long long>(), 1'600'000'000'000LL) << "unix milliseconds";
        EXPECT_EQ(lines[i]["data"].dump(), expected[i].second);
    }
}

TEST_F(ReportTest, NothingIsWrittenOffTheMiniGameAndBadRecordsAreDropped) {
    Make(PlatformType::Android);
    rg::WXReport::ReportEnterGame();
    rg::WXReport::ReportWatchAd(rg::AdType::Revive, true, 1, 1);
    EXPECT_FALSE(std::filesystem::exists(host->ReportFilePath()));

    platformtest::LogRecorder log;
    // Calls the host directly, past the module's platform check, to reach the host's own checks:
    // text that does not parse, valid JSON that is not an object, and an empty event name.
    host->ReportEvent("watch_ad", "not json");
    host->ReportEvent("watch_ad", "[1,2]");
    host->ReportEvent("", "{}");
    EXPECT_FALSE(std::filesystem::exists(host->ReportFilePath()));
    EXPECT_TRUE(log.Contains("report 'watch_ad' dropped"));
}

}  // namespace
