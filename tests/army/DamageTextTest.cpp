#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "army/DamageNumbers.h"
#include "army/DamageText.h"
#include "engine/draw/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/army/ArmyFixture.h"

namespace armytest {
namespace {

using rg::DamageText;

class DamageTextTest : public ArmyTest {
protected:
    DamageTextTest() { DamageText::RegisterPool(world, 2); }
};

TEST_F(DamageTextTest, PopsUpOverItsPointThenGoesBackToThePool) {
    auto* label = world.pool().Get<DamageText>(DamageText::PoolTag);
    ASSERT_NE(label, nullptr);
    label->PopUp(*canvasObject, {300.0f, 500.0f}, 25);
    engine::GameObject& o = label->gameObject();
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(o.parent(), canvasObject);
    EXPECT_EQ(label->Text->text, "25");
    EXPECT_EQ(o.GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{300.0f, 500.0f}));

    Seconds(DamageText::PopUpSeconds * 0.5f);
    EXPECT_GT(o.transform().localPosition.y, 0.0f) << "it rises";
    Seconds(DamageText::PopUpSeconds * 0.5f + 0.05f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(o.parent(), world.pool().RootOf(&o));

    // Handed out again, the same label shows the next number.
    auto* again = world.pool().Get<DamageText>(DamageText::PoolTag);
    EXPECT_EQ(again, label);
    again->SetText(-7);
    EXPECT_EQ(again->Text->text, "-7");
    EXPECT_EQ(world.pool().InstanceCount(DamageText::PoolTag), 2);
}

// In a battle every loss of hit points pops its own number over the unit's label: minus the
// points actually lost, yellow over an enemy and red over a friend; healing, a hidden label and
// a hit on a unit already down pop nothing.
TEST_F(DamageTextTest, LossesPopTheirNumberOverTheUnit) {
    world.CreateObject("Numbers")->AddComponent<rg::DamageNumbers>();
    auto makeUnit = [this](engine::Vec2 at, rg::HealthLabelLook look) {
        engine::GameObject* o = world.CreateObject("Unit");
        o->transform().localPosition = at;
        engine::GameObject* marker = world.CreateObject("HealthPos", o);
        marker->transform().localPosition = {0.0f, 1.0f};
        auto* h = o->AddComponent<rg::Health>();
        h->_maxHP = 40;
        h->healthPos = marker;
        o->SetActive(false);
        o->SetActive(true);
        h->labelLook = look;
        return h;
    };
    auto shown = [this] {
        std::vector<DamageText*> out;
        for (engine::GameObject* child : canvasObject->children())
            if (auto* number = child->GetComponent<DamageText>(); number && child->activeSelf())
                out.push_back(number);
        return out;
    };
    rg::Health* enemy = makeUnit({6.0f, -3.0f}, rg::HealthLabelLook::Foe);
    rg::Health* soldier = makeUnit({2.0f, -3.0f}, rg::HealthLabelLook::Friend);

    enemy->HPChange(-15);
    auto numbers = shown();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->Text->text, "-15");
    const engine::Color foeColor = numbers[0]->Text->color;
    const engine::Vec2 labelPoint = canvas->WorldToCanvasPoint({6.0f, -2.0f});
    const engine::Vec2 numberPoint = numbers[0]->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_FLOAT_EQ(numberPoint.x, labelPoint.x);
    EXPECT_GT(numberPoint.y, labelPoint.y) << "above the hit-point label";

    soldier->HPChange(-100);  // only 40 to lose
    numbers = shown();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1]->Text->text, "-40");
    EXPECT_NE(numbers[1]->Text->color, foeColor) << "a friend's loss has its own colour";

    soldier->HPChange(-5);  // down already
    enemy->HPChange(+10);   // healing
    enemy->isVisable = false;
    enemy->HPChange(-3);  // its label hidden, as on a piece
    EXPECT_EQ(shown().size(), 2u);

    Seconds(DamageText::PopUpSeconds + 0.1f);
    EXPECT_TRUE(shown().empty()) << "every number goes back to the pool";

    // In a scrum no more than MaxShown float at once; once they fade, hits pop numbers again.
    enemy->isVisable = true;
    for (int i = 0; i < rg::DamageNumbers::MaxShown + 5; ++i) {
        enemy->SetHP(40);
        enemy->HPChange(-1);
    }
    EXPECT_EQ(shown().size(), static_cast<std::size_t>(rg::DamageNumbers::MaxShown));
    Seconds(DamageText::PopUpSeconds + 0.1f);
    enemy->HPChange(-1);
    EXPECT_EQ(shown().size(), 1u);
    Seconds(DamageText::PopUpSeconds + 0.1f);

    // Near the top of the view a number starts low enough to rise without leaving it.
    rg::Health* high = makeUnit({4.0f, 17.5f}, rg::HealthLabelLook::Foe);
    high->HPChange(-1);
    numbers = shown();
    ASSERT_EQ(numbers.size(), 1u);
    const float top = canvas->ScreenToCanvas({0.0f, engine::Camera::main()->ViewportPixels().y}).y;
    EXPECT_LE(numbers[0]->GetComponent<engine::RectTransform>()->anchoredPosition.y + DamageText::PopUpRise,
              top);
}

// A boss's label (its plate and the bar under it) stays readable in a fight: the numbers its
// hits pop start clear of it, in the middle of the lane and up against the top of the view,
// where there is no room above the label and they rise beside it.
TEST_F(DamageTextTest, NumbersNeverCoverABosssPlate) {
    world.CreateObject("Numbers")->AddComponent<rg::DamageNumbers>();
    DamageText::RegisterPool(world, 8);
    const engine::Vec2 numberHalf{28.0f, 18.0f};  // "-12" in the numbers' bold digits
    for (const engine::Vec2 at : {engine::Vec2{4.0f, -3.0f}, engine::Vec2{4.0f, 17.5f}}) {
        engine::GameObject* o = world.CreateObject("Boss");
        o->transform().localPosition = at;
        auto* h = o->AddComponent<rg::Health>();
        h->_maxHP = 5000;
        h->showsBar = true;
        h->labelLook = rg::HealthLabelLook::Foe;
        o->SetActive(false);
        o->SetActive(true);
        for (int hit = 0; hit < 3; ++hit) {
            h->HPChange(-12);
            engine::Vec2 box, half;
            ASSERT_TRUE(h->LabelBox(box, half));
            for (engine::GameObject* child : canvasObject->children()) {
                if (!child->GetComponent<DamageText>() || !child->activeSelf()) continue;
                const engine::Vec2 p = child->GetComponent<engine::RectTransform>()->anchoredPosition;
                const bool apart = std::abs(p.x - box.x) >= half.x + numberHalf.x ||
                                   std::abs(p.y - box.y) >= half.y + numberHalf.y;
                EXPECT_TRUE(apart) << "a number at (" << p.x << ", " << p.y << ") over the plate at ("
                                   << box.x << ", " << box.y << ") for a boss at y " << at.y << ", hit "
                                   << hit;
            }
        }
        Seconds(DamageText::PopUpSeconds + 0.1f);
        o->SetActive(false);
    }
}

}  // namespace
}  // namespace armytest
