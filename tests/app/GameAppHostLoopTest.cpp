// The app driven the way the browser page drives it: started, then one console line at a time
// through the bridge (each answered at once, stepping the frames it waits for), the page's
// hide and show, and the end of the run after `quit`.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameApp.h"
#include "engine/base/Paths.h"

namespace {

class GameAppHostLoopTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char pattern[] = "/tmp/rowguard-hostloop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
    }
    void TearDown() override {
        engine::Paths::SetPersistentDataPath("");
        std::filesystem::remove_all(dir);
    }
    rg::AppOptions Options(const std::string& platform) const {
        rg::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.seedGiven = true;
        o.saveDir = dir;
        o.platform = platform;
        return o;
    }
    static nlohmann::json Answer(rg::GameApp& app, const std::string& line) {
        return nlohmann::json::parse(app.RunConsoleLine(line));
    }
};

TEST_F(GameAppHostLoopTest, ConsoleLinesAreAnsweredAtOnceAndQuitEndsTheLoop) {
    rg::GameApp app(Options("Android"));
    int code = -1;
    ASSERT_TRUE(app.Start(code));
    EXPECT_EQ(Answer(app, "step 5"), nlohmann::json::parse(R"({"ok":true,"frames":5})"));
    const nlohmann::json refused = Answer(app, "until Nowhere 3");  // no such state: refused at once
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_EQ(Answer(app, "state")["state"]["frame"], 5) << "only the steps asked for ran";
    EXPECT_TRUE(Answer(app, "quit")["ok"].get<bool>());
    EXPECT_FALSE(app.RunFrame(false));
    EXPECT_EQ(app.Finish(), 0);
}

TEST_F(GameAppHostLoopTest, AHiddenPagePausesTheBattleOnTheMiniGamePlatform) {
    rg::GameApp app(Options("WX"));
    int code = -1;
    ASSERT_TRUE(app.Start(code));
    ASSERT_TRUE(Answer(app, "until Battle 600")["ok"].get<bool>());
    Answer(app, "step 30");
    app.SetAppHidden(true);
    const nlohmann::json state = Answer(app, "state")["state"];
    EXPECT_EQ(state["gameState"], "Pause");
    EXPECT_TRUE(std::filesystem::exists(dir + "wx/data.txt")) << "the hide saves";
    app.SetAppHidden(false);
    EXPECT_EQ(Answer(app, "state")["state"]["gameState"], "Pause") << "the player ends the pause";
}

}  // namespace
