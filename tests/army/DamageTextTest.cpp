#include <gtest/gtest.h>

#include "army/DamageText.h"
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

}  // namespace
}  // namespace armytest
