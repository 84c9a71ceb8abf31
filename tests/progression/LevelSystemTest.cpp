/*
 * Checks the two ways of levelling and the displays that follow them. A player level system turns
 * experience into levels as soon as it is added, while a card only collects fragments until
 * LevelUp is called. The animated display copies a real system and catches up in steps run by a
 * function runner, so its tests have to step a world. All of them are watched through the same two
 * events, recorded in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "common/ArmyLevelSystem.h"
#include "common/LevelSystem.h"
#include "engine/base/Time.h"
#include "engine/core/FunctionRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LevelSystemAnimated.h"
#include "progression/screens/PlayerLevelUI.h"

namespace {

using rg::ArmyLevelSystem;
using rg::LevelSystem;

// Records what a level system reports.
struct Reports {
    std::vector<int> levels;
    std::vector<std::pair<int, int>> exp;
    // Declared last, so it is destroyed before the vectors the handlers write to.
    engine::SubscriptionBag subs;
    template <class System>
    explicit Reports(System& s) {
        // The handlers capture `this`, so a Reports must stay at its address while subscribed.
        subs += s.LevelUpEvent.Subscribe([this](int level) { levels.push_back(level); });
        subs += s.AddExpEvent.Subscribe([this](int e, int need) { exp.emplace_back(e, need); });
    }
};

// A gain of 2500 passes 1000 twice: levels 2 and 3 are reported, then a single experience report
// with the 500 left. A gain of 0 still sends that report.
TEST(LevelSystemTest, GainsPassEveryLevelTheyReachThenReportOnce) {
    struct Case {
        int before, gain;
        int level, exp;
        std::vector<int> levelUps;
    } cases[] = {
        {0, 2500, 3, 500, {2, 3}},
        {0, 0, 1, 0, {}},
        {999, 1000, 2, 999, {2}},
        {0, 999, 1, 999, {}},
    };
    for (const Case& c : cases) {
        LevelSystem s;
        s.AddExp(c.before);
        // Subscribed after the first AddExp, so only the gain under test is recorded.
        Reports r(s);
        s.AddExp(c.gain);
        EXPECT_EQ(s.GetCurrentLevel(), c.level) << c.gain;
        EXPECT_EQ(s.GetCurrentExp(), c.exp) << c.gain;
        EXPECT_EQ(s.GetExpRequiredForNextLevel(), 1000);
        EXPECT_EQ(r.levels, c.levelUps) << c.gain;
        EXPECT_EQ(r.exp, (std::vector<std::pair<int, int>>{{c.exp, 1000}})) << c.gain;
    }
}

// Level 3 costs 7 fragments: 12 leave 5, and the report already carries the next price, 10. Level
// 9 costs 155, so 160 would leave 5, but the top level keeps none and reports -1 as its
// requirement.
TEST(LevelSystemTest, CardsSpendFragmentsOneLevelAtATime) {
    struct Case {
        int level, fragments;
        int levelAfter, fragmentsAfter;
        std::vector<std::pair<int, int>> exp;
        std::vector<int> levelUps;
    } cases[] = {
        {0, 1, 1, 0, {{0, 3}}, {1}},
        {3, 12, 4, 5, {{5, 10}}, {4}},
        {9, 160, 10, 0, {{0, -1}}, {10}},  // leftovers at the top level are dropped
        {2, 4, 2, 4, {}, {}},              // not enough
        {10, 500, 10, 500, {}, {}},        // no level beyond the top
    };
    for (const Case& c : cases) {
        ArmyLevelSystem card(c.level);
        card.AddExp(c.fragments);
        Reports r(card);
        card.LevelUp();
        EXPECT_EQ(card.GetCurrentLevel(), c.levelAfter) << c.level;
        EXPECT_EQ(card.GetCurrentExp(), c.fragmentsAfter) << c.level;
        EXPECT_EQ(r.exp, c.exp) << c.level;
        EXPECT_EQ(r.levels, c.levelUps) << c.level;
    }

    ArmyLevelSystem top(10);
    Reports r(top);
    EXPECT_EQ(top.GetExpRequiredForNextLevel(), -1);
    // At the top level fragments are still added and reported; they just have no price to be
    // measured against.
    top.AddExp(5);
    EXPECT_EQ(r.exp, (std::vector<std::pair<int, int>>{{5, -1}}));

    // Locked to level 10 costs 396 fragments in all.
    ArmyLevelSystem all(0);
    all.AddExp(396);
    // Each call pays for one level, so ten are needed. Prices adding up to more than 396 would
    // leave the card short of level 10.
    for (int i = 0; i < 10; ++i) all.LevelUp();
    EXPECT_EQ(all.GetCurrentLevel(), 10);
    EXPECT_EQ(all.GetCurrentExp(), 0);
}

// A headless world whose frames carry 1/60 s of game time, with a function runner in it.
class LevelDisplayTest : public ::testing::Test {
protected:
    // Must stay above `runner`, whose initialiser already uses it.
    engine::World world;
    engine::FunctionRunner* runner = world.CreateObject("runner")->AddComponent<engine::FunctionRunner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
};

TEST_F(LevelDisplayTest, AnimatedDisplayWalksAcrossALevelUpInStepsOfTen) {
    LevelSystem real;
    real.AddExp(990);
    rg::LevelSystemAnimated shown(real, *runner);
    Reports r(shown);
    Frames(3);
    EXPECT_TRUE(r.exp.empty());  // nothing moves until the real system does

    real.AddExp(30);  // level 2 with 20
    Frames(10);
    EXPECT_EQ(r.levels, std::vector<int>{2});
    // From 990 the first step of ten reaches 1000 and rolls over to level 2 with 0, then 10 and 20
    // follow. Seven of the ten frames are spare and must add no reports.
    EXPECT_EQ(r.exp, (std::vector<std::pair<int, int>>{{0, 1000}, {10, 1000}, {20, 1000}}));
    EXPECT_EQ(shown.GetCurrentLevel(), 2);
    EXPECT_EQ(shown.GetCurrentExp(), 20);
    EXPECT_FALSE(shown.IsAnimating());
}

TEST_F(LevelDisplayTest, AnimatedDisplayWaitsForGameTimeAndStopsWithItsOwner) {
    LevelSystem real;
    auto shown = std::make_unique<rg::LevelSystemAnimated>(real, *runner);
    Reports r(*shown);
    real.AddExp(100);
    float scale = engine::Time::timeScale;
    engine::Time::timeScale = 0.0f;  // paused: no game time, no step
    Frames(5);
    // The scale is global, so it is put back before the first check and before other tests run.
    engine::Time::timeScale = scale;
    EXPECT_TRUE(r.exp.empty());
    Frames(2);
    EXPECT_EQ(r.exp.size(), 2u);
    // Two steps have brought the display to 20 of 100, so it is destroyed in mid-count and the
    // frames after it would expose a leftover callback.
    shown.reset();  // the runner must not call a display that is gone
    Frames(3);
}

TEST_F(LevelDisplayTest, LevelBarShowsTheLevelAndFollowsTheBattleAfterASecond) {
    engine::GameObject* root = world.CreateObject("bar");
    auto* view = root->AddComponent<rg::PlayerLevelUI>();
    view->slider = world.CreateObject("slider", root)->AddComponent<engine::Image>();
    view->levelText = world.CreateObject("text", root)->AddComponent<engine::Text>();

    view->RefreshUI(7, 250, 1000);
    EXPECT_EQ(view->levelText->text, "7");
    EXPECT_FLOAT_EQ(view->slider->fillAmount, 0.25f);
    view->RefreshUI(3, 5, 0);  // a broken requirement shows a full bar, not a division by zero
    EXPECT_FLOAT_EQ(view->slider->fillAmount, 1.0f);

    LevelSystem battle;
    view->Follow(battle);
    EXPECT_EQ(view->levelText->text, "1");
    EXPECT_FLOAT_EQ(view->slider->fillAmount, 0.0f);
    Frames(30);
    EXPECT_EQ(view->Animated(), nullptr);
    // 30 + 40 frames pass the one-second mark at 60; before it the bar shows the plain values and
    // has no animated display.
    Frames(40);
    ASSERT_NE(view->Animated(), nullptr);
    battle.AddExp(1020);
    // 1020 experience takes 102 steps of ten, one a frame, so 110 frames are just enough to reach
    // level 2 with 20, a fill of 0.02.
    Frames(110);
    EXPECT_EQ(view->levelText->text, "2");
    EXPECT_FLOAT_EQ(view->slider->fillAmount, 0.02f);
}

}  // namespace
