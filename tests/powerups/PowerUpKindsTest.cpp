/*
 * Applies each power-up kind once and checks what observers receive and what text the card shows.
 * PostingKinds() builds a table of filled records with their expected event, description and
 * argument check, and one test runs every row against its own notification center. BurnDamageMulti
 * is tested apart because it sets a flag on the burn system instead of posting; its two tests
 * cover a world with that system and one without it.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "army/Archer.h"
#include "army/BurnSystem.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "powerups/BaseMentHealByEnemyCome.h"
#include "powerups/BaseMentHealByLevelUp.h"
#include "powerups/BaseMentMaxHealthUp.h"
#include "powerups/BurnDamageMulti.h"
#include "powerups/CallArcherHero.h"
#include "powerups/DamageUpToBurnTarget.h"
#include "powerups/DamageUpToFrozenTarget.h"
#include "powerups/Destroy_Row.h"
#include "powerups/DropIntervalUp.h"
#include "powerups/EnemyMoveSpeedDown.h"
#include "powerups/ExpUp.h"
#include "powerups/GainGoldOnce.h"
#include "powerups/HealthUp.h"
#include "powerups/I_Tetris_Easy.h"
#include "powerups/MultiClear_Award.h"
#include "powerups/Remove_All.h"
#include "powerups/Solider_Amount.h"
#include "powerups/TetrisSoldierAmountUp.h"

namespace {

using namespace rg;

// The generic lambdas passed in take auto&, so T cannot be deduced and each call has to name it.
// Converting the lambda to std::function<void(T&)> fixes its parameter to the concrete kind, so it
// can set that kind's own fields before the record is returned as a plain PowerUp.
template <class T>
std::unique_ptr<PowerUp> Make(const std::function<void(T&)>& fill) {
    auto p = std::make_unique<T>();
    fill(*p);
    return p;
}

// One row per posting kind: the record, the name its observers listen to, the text it shows and
// a check that the argument carries the number in the type the observer reads.
struct KindCase {
    std::unique_ptr<PowerUp> powerUp;
    std::string event;
    std::string description;
    std::function<bool(const std::any&)> argumentOk;
};

// N is deduced from the literal, so the literal's type is part of the check: Is(5) wants an int in
// the argument and Is(0.3f) a float. Writing 0.3 would look for a double and fail. The comparison
// is exact, so the number must arrive unchanged.
template <class N>
std::function<bool(const std::any&)> Is(N value) {
    return [value](const std::any& a) {
        const N* n = engine::ArgumentAs<N>(a);
        return n && *n == value;
    };
}

std::vector<KindCase> PostingKinds() {
    std::vector<KindCase> cases;
    // Each row is moved in because KindCase holds a unique_ptr and cannot be copied, which also
    // rules out building the vector from an initializer list.
    auto add = [&](std::unique_ptr<PowerUp> p, std::string ev, std::string text,
                   std::function<bool(const std::any&)> ok) {
        cases.push_back({std::move(p), std::move(ev), std::move(text), std::move(ok)});
    };
    // Fractions are shown as percentages: 0.25f must read as 25% in the text while the argument
    // still carries 0.25f.
    add(Make<BaseMentHealByEnemyCome>([](auto& p) { p.RevivePercentByEnemyCome = 0.25f; }),
        "ApplyBaseMentHealByEnemyCome", "每度过1天，基地塔恢复25%生命值", Is(0.25f));
    add(Make<BaseMentHealByLevelUp>([](auto& p) { p.RevivePercentByLevelUp = 0.1f; }),
        "ApplyBaseMentHealByLevelUp", "每提升1级，基地塔恢复10%生命值", Is(0.1f));
    add(Make<BaseMentMaxHealthUp>([](auto& p) { p.addAmount = 300; }), "ApplyBaseMentMaxHealthUp",
        "基地塔最大生命值提升300", Is(300));
    // This kind shows the text stored in _description rather than one built from its numbers, and
    // its argument is a struct, so the check compares both fields.
    add(Make<CallArcherHero>([](auto& p) {
            p.arrowCount = 3;
            p.arrowDamage = 40;
            p._description = "召唤弓箭手";
        }),
        "apply_CallArcherHero", "召唤弓箭手", [](const std::any& a) {
            const ArcherAttackProperty* v = engine::ArgumentAs<ArcherAttackProperty>(a);
            return v && v->arrowCount == 3 && v->arrowDamage == 40;
        });
    // The space at the end belongs to the event name. Observers are matched by the name, so
    // trimming it here would leave the observer without a post.
    add(Make<DamageUpToBurnTarget>([](auto& p) { p.damageBonus = 0.3f; }), "applyDamageUpToBurnTarget ",
        "对燃烧的敌人伤害增加30%", Is(0.3f));
    // 12.5% shows that a fraction of a percent survives in the text instead of being rounded to a
    // whole number.
    add(Make<DamageUpToFrozenTarget>([](auto& p) { p.damageBonus = 0.125f; }), "applyDamageUpToFrozenTarget ",
        "对冻住的敌人伤害增加12.5%", Is(0.125f));
    // The event name is spelled differently from the class. It is a lookup key, so it has to be
    // kept letter for letter.
    add(Make<Destroy_Row>([](auto& p) { p.rowCount = 5; }), "apply_Destory_Row", "每消除5行就消除第一行",
        Is(5));
    add(Make<DropIntervalUp>([](auto& p) { p.dropIntervalBonus = 0.2f; }), "ApplyDropIntervalUp",
        "方块下落速度降低20%", Is(0.2f));
    add(Make<EnemyMoveSpeedDown>([](auto& p) { p.reduction = 0.25f; }), "ApplyEnemyMoveSpeedDown",
        "敌军移动速度减少25%", Is(0.25f));
    add(Make<ExpUp>([](auto& p) { p.expBonus = 0.15f; }), "ApplyExpUp", "获取战斗经验值额外增加15%",
        Is(0.15f));
    add(Make<GainGoldOnce>([](auto& p) { p.count = 4; }), "applyGainGoldOnce", "直接获得4袋金币", Is(4));
    add(Make<HealthUp>([](auto& p) { p.healthBonus = 0.1f; }), "applyHealthup", "小兵攻击力增加10%",
        Is(0.1f));
    add(Make<I_Tetris_Easy>([](auto& p) { p.tetrisCount = 6; }), "apply_I_Tetris_Easy",
        "每生成6个方块，必出现1个长条方块", Is(6));
    add(Make<MultiClear_Award>([](auto& p) { p.healthAmount = 2; }), "ApplyMultiClear_Award",
        "一次性消除多行方块时，生成的小兵攻击力增加2", Is(2));
    // There is no number to send, so the argument must be an empty std::any.
    add(Make<Remove_All>([](auto&) {}), "Remove_All", "清空场上所有已经放好的方块",
        [](const std::any& a) { return !a.has_value(); });
    add(Make<Solider_Amount>([](auto& p) { p.soldierAmount = 3; }), "ApplySoldierAmount",
        "生成的方块上可以站3个小兵", Is(3));
    add(Make<TetrisSoldierAmountUp>([](auto& p) {
            p.tetrisIndex = 2;
            p._description = "T形方块多站1个小兵";
        }),
        "ApplyTetrisSoldierAmountUp", "T形方块多站1个小兵", Is(2));
    return cases;
}

TEST(PowerUpKindsTest, EachKindPostsItsNameWithItselfAndItsNumber) {
    for (KindCase& c : PostingKinds()) {
        SCOPED_TRACE(c.powerUp->Kind());
        // A fresh center for each row keeps the post count and the captured values from mixing
        // with those of another kind.
        engine::NotificationCenter center;
        int posts = 0;
        engine::Object* sender = nullptr;
        std::any argument;
        // Only the address of key matters: it identifies the observer.
        int key = 0;
        center.AddObserver(c.event, &key, [&](engine::Object* s, const std::any& a) {
            ++posts;
            sender = s;
            // The argument is copied out because the reference is only good for the length of the
            // callback.
            argument = a;
        });
        c.powerUp->ApplyAndNotify(center);
        // The count also guards the Remove_All row: argument starts out empty, so that row's check
        // would pass even if nothing had been posted.
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(sender, c.powerUp.get());
        EXPECT_TRUE(c.argumentOk(argument));
        EXPECT_EQ(c.powerUp->description(), c.description);
    }
}

TEST(PowerUpKindsTest, BurnDamageMultiSwitchesTheBurnSystemAndPostsNothing) {
    engine::World world;
    engine::GameObject* holder = world.CreateObject("BurnSystem");
    BurnSystem* burns = holder->AddComponent<BurnSystem>();
    // The flag has to start off, or the later check could not tell that applying the power-up
    // switched it on.
    ASSERT_FALSE(burns->isBurnMulti);

    int posts = 0;
    int key = 0;
    // The observer is there to prove silence: the kind has an event name like the others, but
    // applying it must leave posts at zero.
    world.notifications().AddObserver(BurnDamageMulti::applyEvent, &key,
                                      [&](engine::Object*, const std::any&) { ++posts; });
    BurnDamageMulti burnMulti;
    burnMulti.ApplyAndNotify(world.notifications());
    EXPECT_TRUE(burns->isBurnMulti);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(burnMulti.description(), "燃烧伤害可以叠加");
    // EXPECT_STREQ compares the characters rather than the pointers, including the space at the
    // end of the name.
    EXPECT_STREQ(BurnDamageMulti::applyEvent, "applyBurnDamageMulti ");
}

// Collects warnings and errors while alive.
struct WarningLog {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // The sink captures this, so the object must stay where it was built, and the destructor has
    // to put the default sink back before lines goes away. Messages below Warn are dropped.
    WarningLog() {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warn) lines.emplace_back(level, text);
        });
    }
    ~WarningLog() { engine::Log::ResetSink(); }
};

TEST(PowerUpKindsTest, BurnDamageMultiWithoutABurnSystemWarnsAndSwitchesNothingLater) {
    // Declared before the world so that it is destroyed after it; the sink is still in place while
    // the world is torn down.
    WarningLog log;
    engine::World world;
    // The case depends on no burn system being registered, so one left over from another test
    // stops it here.
    ASSERT_EQ(BurnSystem::Instance(), nullptr);
    int posts = 0;
    int key = 0;
    world.notifications().AddObserver(BurnDamageMulti::applyEvent, &key,
                                      [&](engine::Object*, const std::any&) { ++posts; });
    BurnDamageMulti burnMulti;
    burnMulti.ApplyAndNotify(world.notifications());

    EXPECT_EQ(posts, 0);
    // Exactly one line is expected, so any further warning or error logged since the start of the
    // test also fails it. The size is asserted first because lines[0] is read next.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Warn);
    EXPECT_EQ(log.lines[0].second, "power-ups: no burn system in this battle; stacking burns ignored");
    // Taking it with no battle to switch leaves nothing behind for the next burn system.
    BurnSystem* burns = world.CreateObject("BurnSystem")->AddComponent<BurnSystem>();
    EXPECT_FALSE(burns->isBurnMulti);
}

}  // namespace
