#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/HudArt.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/army/ArmyFixture.h"
#include "units/Health.h"

namespace armytest {
namespace {

using rg::Health;

// Counts the three events of one health.
struct EventCounts {
    int death = 0, lower = 0, beyond = 0;
    engine::Subscription a, b, c;
    explicit EventCounts(Health& h) {
        a = h.onDeath.Subscribe([this] { ++death; });
        b = h.onLowerThanHalf.Subscribe([this] { ++lower; });
        c = h.onBeyondHalf.Subscribe([this] { ++beyond; });
    }
};

class HealthTest : public ArmyTest {
protected:
    // An active unit with `maxHP` hit points and a label point one unit above it.
    Health* MakeUnit(int maxHP, engine::Vec2 at = {2.0f, -1.0f}) {
        engine::GameObject* o = world.CreateObject("Unit");
        o->transform().localPosition = at;
        engine::GameObject* marker = world.CreateObject("HealthPos", o);
        marker->transform().localPosition = {0.0f, 1.0f};
        o->SetActive(false);
        Health* h = o->AddComponent<Health>();
        h->_maxHP = maxHP;
        h->healthPos = marker;
        o->SetActive(true);
        return h;
    }
    engine::Vec2 LabelPosition(const Health& h) {
        return h.healthHeadInfo->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    engine::Vec2 ExpectedPosition(const Health& h) {
        return canvas->WorldToCanvasPoint(h.healthPos->transform().position());
    }
};

struct ChangeCase {
    int maxHP, from, change, to;
    int lower, beyond, death;
};

TEST_F(HealthTest, HPChangeClampsAndRaisesEachEventAtItsThreshold) {
    const ChangeCase cases[] = {
        {10, 10, -5, 5, 1, 0, 0},                            // down to half exactly
        {10, 5, -1, 4, 0, 0, 0},                             // already at or below half
        {10, 4, 1, 5, 0, 1, 0},                              // back up to half
        {10, 6, -6, 0, 0, 0, 1},                             // from above half straight to 0: death only
        {7, 4, -1, 3, 1, 0, 0},                              // odd maximum: half is 3
        {7, 2, 1, 3, 0, 1, 0},    {10, 3, -50, 0, 0, 0, 1},  // overkill stops at 0
        {10, 0, -5, 0, 0, 0, 0},                             // already dead: no second death
        {10, 8, 50, 10, 0, 0, 0},                            // healing stops at the maximum
        {10, 0, 7, 7, 0, 1, 0},                              // healed back from 0
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxHP) + ", " + std::to_string(c.from) + " + " +
                     std::to_string(c.change));
        Health* h = MakeUnit(c.maxHP);
        h->SetHP(c.from);
        EventCounts n(*h);
        h->HPChange(c.change);
        EXPECT_EQ(h->HP(), c.to);
        EXPECT_EQ(n.lower, c.lower);
        EXPECT_EQ(n.beyond, c.beyond);
        EXPECT_EQ(n.death, c.death);
    }
}

TEST_F(HealthTest, MaxHPWriteAddsRaisesClampsCutsAndKillsAtZero) {
    Health* h = MakeUnit(100);
    h->SetHP(40);
    EventCounts n(*h);
    h->SetMaxHP(150);
    EXPECT_EQ(h->HP(), 90);
    h->SetMaxHP(30);
    EXPECT_EQ(h->HP(), 30);
    EXPECT_EQ(n.death, 0);
    h->SetMaxHP(0);
    EXPECT_EQ(h->HP(), 0);
    EXPECT_EQ(n.death, 1);
    EXPECT_EQ(n.lower + n.beyond, 0);

    // Activation refills; AutoKill goes through the normal damage path.
    h->SetMaxHP(20);
    h->gameObject().SetActive(false);
    h->gameObject().SetActive(true);
    EXPECT_EQ(h->HP(), 20);
    h->AutoKill();
    EXPECT_TRUE(h->isDead());
    EXPECT_EQ(n.death, 2);
}

TEST_F(HealthTest, LabelShowsHitPointsOverTheUnitAndGoesBackAtDeath) {
    Health* h = MakeUnit(10);
    EXPECT_FALSE(h->healthHeadInfo) << "labels are borrowed lazily";
    h->HPChange(-3);
    ASSERT_TRUE(h->healthHeadInfo);
    engine::GameObject* label = h->healthHeadInfo.Get();
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->parent(), canvasObject);
    EXPECT_EQ(h->healthText->text, "7");
    EXPECT_EQ(LabelPosition(*h), ExpectedPosition(*h));

    // The label follows the unit every frame.
    h->transform().localPosition = {6.0f, -2.0f};
    Frames();
    EXPECT_EQ(LabelPosition(*h), ExpectedPosition(*h));
    EXPECT_NE(LabelPosition(*h), canvas->WorldToCanvasPoint({2.0f, 0.0f}));

    h->HPChange(-7);
    EXPECT_FALSE(h->healthHeadInfo);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->parent(), world.pool().RootOf(label));
}

// Numbers of units standing together step up over each other; apart, each sits over its unit.
TEST_F(HealthTest, LabelsOfUnitsStandingTogetherStepUpOverEachOther) {
    Health* a = MakeUnit(30, {4.0f, -3.0f});
    Health* b = MakeUnit(30, {4.05f, -3.0f});
    Health* c = MakeUnit(30, {4.1f, -3.0f});
    Health* apart = MakeUnit(30, {8.0f, -3.0f});
    for (Health* h : {a, b, c, apart}) h->HPChange(-1);
    Frames();
    const float y = ExpectedPosition(*a).y;
    EXPECT_EQ(LabelPosition(*apart), ExpectedPosition(*apart));
    std::vector<float> heights;
    for (Health* h : {a, b, c}) {
        EXPECT_FLOAT_EQ(LabelPosition(*h).x, ExpectedPosition(*h).x);
        heights.push_back(LabelPosition(*h).y - y);
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_FLOAT_EQ(heights[0], 0.0f);
    EXPECT_GT(heights[1], heights[0] + 20.0f);
    EXPECT_GT(heights[2], heights[1] + 20.0f);
    // A label placed twice in a frame does not step over its own earlier place.
    a->HPChange(-1);
    b->HPChange(-1);
    c->HPChange(-1);
    std::vector<float> again;
    for (Health* h : {a, b, c}) again.push_back(LabelPosition(*h).y - y);
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, heights);

    b->transform().localPosition = {1.0f, -3.0f};
    c->transform().localPosition = {6.0f, -3.0f};
    Frames();
    for (Health* h : {a, b, c}) EXPECT_EQ(LabelPosition(*h), ExpectedPosition(*h));

    // Under the top of the view they step up no further than the view's edge.
    const float top = canvas->ScreenToCanvas({0.0f, engine::Camera::main()->ViewportPixels().y}).y;
    for (Health* h : {a, b, c}) h->transform().localPosition = {4.0f, 17.6f};
    Frames();
    for (Health* h : {a, b, c}) EXPECT_LE(LabelPosition(*h).y, top) << "a number pushed out of the view";
}

// The two sides' numbers differ by their plate, and a pooled label takes the look of whoever
// borrows it next; the plate grows with the number.
TEST_F(HealthTest, LabelsWearTheirSidesPlate) {
    auto plateOf = [](const Health& h) -> const engine::Image& { return *h.healthPlate.Get(); };
    auto widthOf = [](const Health& h) {
        return h.healthPlate->GetComponent<engine::RectTransform>()->sizeDelta.x;
    };
    Health* enemy = MakeUnit(250, {6.0f, -1.0f});
    enemy->labelLook = rg::HealthLabelLook::Foe;
    Health* friendly = MakeUnit(9, {2.0f, -1.0f});
    enemy->RefreshHealthText();
    friendly->RefreshHealthText();
    ASSERT_TRUE(enemy->healthPlate && friendly->healthPlate);
    EXPECT_EQ(plateOf(*enemy).artId, rg::art::FoePlateId);
    EXPECT_EQ(plateOf(*friendly).artId, rg::art::FriendPlateId);
    EXPECT_GT(widthOf(*enemy), widthOf(*friendly)) << "three digits need a wider plate than one";
    const float threeDigits = widthOf(*enemy);
    enemy->HPChange(-200);
    EXPECT_LT(widthOf(*enemy), threeDigits) << "the plate follows the number";

    // The enemy's label goes back to the pool and the next friend wears it blue.
    const engine::GameObject* label = enemy->healthHeadInfo.Get();
    enemy->AutoKill();
    Health* next = MakeUnit(30, {8.0f, -1.0f});
    next->RefreshHealthText();
    ASSERT_EQ(next->healthHeadInfo.Get(), label);
    EXPECT_EQ(plateOf(*next).artId, rg::art::FriendPlateId);
}

TEST_F(HealthTest, LabelsAreReusedNotMade) {
    Health* first = MakeUnit(50);
    for (int i = 0; i < 20; ++i) first->HPChange(-1);
    const engine::GameObject* label = first->healthHeadInfo.Get();
    first->AutoKill();

    // Two labels in the pool: the next units get the one just given back, then the other.
    Health* second = MakeUnit(50, {5.0f, -1.0f});
    second->RefreshHealthText();
    Health* third = MakeUnit(50, {7.0f, -1.0f});
    third->RefreshHealthText();
    EXPECT_TRUE(second->healthHeadInfo == label || third->healthHeadInfo == label);
    EXPECT_NE(second->healthHeadInfo, third->healthHeadInfo);
    EXPECT_EQ(world.pool().InstanceCount(Health::HealthTextTag), 2);

    // A unit leaving the battle alive gives its label back too.
    engine::GameObject* held = second->healthHeadInfo.Get();
    second->gameObject().SetActive(false);
    EXPECT_FALSE(second->healthHeadInfo);
    EXPECT_FALSE(held->activeSelf());
}

TEST_F(HealthTest, HiddenLabelStaysHeldAndComesBackTheSame) {
    Health* h = MakeUnit(10);
    h->RefreshHealthText();
    engine::GameObject* label = h->healthHeadInfo.Get();
    ASSERT_TRUE(label);
    h->isVisable = false;
    h->HPChange(-2);
    EXPECT_EQ(h->healthHeadInfo.Get(), label);
    EXPECT_FALSE(label->activeSelf());
    h->isVisable = true;
    h->RefreshHealthText();
    EXPECT_EQ(h->healthHeadInfo.Get(), label);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(h->healthText->text, "8");
}

// The tower's and the bosses' numbers carry a bar of the hit points left; a pooled label lent
// on to a soldier shows its number alone again.
TEST_F(HealthTest, LastingUnitsShowABarOfTheirHitPointsLeft) {
    auto barOf = [](const Health& h) -> const engine::GameObject* {
        return h.healthBar ? h.healthBar->gameObject().parent() : nullptr;
    };
    Health* tower = MakeUnit(400, {2.0f, -1.0f});
    tower->showsBar = true;
    tower->RefreshHealthText();
    ASSERT_NE(barOf(*tower), nullptr);
    EXPECT_TRUE(barOf(*tower)->activeInHierarchy());
    EXPECT_FLOAT_EQ(tower->healthBar->fillAmount, 1.0f);
    tower->HPChange(-100);
    EXPECT_FLOAT_EQ(tower->healthBar->fillAmount, 0.75f);
    engine::Vec2 centre, half, plainHalf;
    ASSERT_TRUE(tower->LabelBox(centre, half));
    EXPECT_LT(centre.y, LabelPosition(*tower).y) << "the bar lies under the number";

    const engine::GameObject* label = tower->healthHeadInfo.Get();
    tower->AutoKill();
    EXPECT_FALSE(tower->LabelBox(centre, half)) << "no label, nothing covered";
    Health* soldier = MakeUnit(400, {6.0f, -1.0f});
    soldier->RefreshHealthText();
    ASSERT_EQ(soldier->healthHeadInfo.Get(), label);
    EXPECT_FALSE(barOf(*soldier)->activeSelf());
    ASSERT_TRUE(soldier->LabelBox(centre, plainHalf));
    EXPECT_LT(plainHalf.y, half.y);
}

TEST_F(HealthTest, WithoutLabelsHitPointsWorkTheSame) {
    stage->healthCanvas.Reset();
    Health* h = MakeUnit(10);
    EventCounts n(*h);
    h->HPChange(-10);
    EXPECT_FALSE(h->healthHeadInfo);
    EXPECT_EQ(n.death, 1);

    stage->healthCanvas = canvasObject;
    Health* other = MakeUnit(10);
    other->healthHeadInfoTag = "NoSuchLabel";
    other->HPChange(-1);
    EXPECT_FALSE(other->healthHeadInfo);
    EXPECT_EQ(other->HP(), 9);
}

}  // namespace
}  // namespace armytest
