#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "progression/ArmyLevelSystem.h"
#include "progression/LevelSystem.h"

namespace {

using rg::ArmyLevelSystem;
using rg::LevelSystem;

// Records what a level system reports.
struct Reports {
    std::vector<int> levels;
    std::vector<std::pair<int, int>> exp;
    engine::SubscriptionBag subs;
    template <class System>
    explicit Reports(System& s) {
        subs += s.LevelUpEvent.Subscribe([this](int level) { levels.push_back(level); });
        subs += s.AddExpEvent.Subscribe([this](int e, int need) { exp.emplace_back(e, need); });
    }
};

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
        Reports r(s);
        s.AddExp(c.gain);
        EXPECT_EQ(s.GetCurrentLevel(), c.level) << c.gain;
        EXPECT_EQ(s.GetCurrentExp(), c.exp) << c.gain;
        EXPECT_EQ(s.GetExpRequiredForNextLevel(), 1000);
        EXPECT_EQ(r.levels, c.levelUps) << c.gain;
        EXPECT_EQ(r.exp, (std::vector<std::pair<int, int>>{{c.exp, 1000}})) << c.gain;
    }
}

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
    top.AddExp(5);
    EXPECT_EQ(r.exp, (std::vector<std::pair<int, int>>{{5, -1}}));

    // Locked to level 10 costs 396 fragments in all.
    ArmyLevelSystem all(0);
    all.AddExp(396);
    for (int i = 0; i < 10; ++i) all.LevelUp();
    EXPECT_EQ(all.GetCurrentLevel(), 10);
    EXPECT_EQ(all.GetCurrentExp(), 0);
}

}  // namespace
