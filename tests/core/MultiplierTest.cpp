/*
 * Checks the arithmetic and the change event of a multiplier made of a bonus that adds up and a
 * reduction that multiplies. The expected values follow (1 + bonus) * reduction, whatever the
 * order of the calls. A table covers the values, then a subscriber counts and records the events,
 * and non-finite amounts must leave both untouched.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Multiplier.h"

namespace {

using rg::Multiplier;

enum class Op { Increase, Decrease, ChangeBonus };

struct Step {
    Op op;
    float amount;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    float value;
};

TEST(MultiplierTest, ChangesGiveTheirValues) {
    // Each case starts from a new multiplier at 1. For example, "bonus then reduction" gives (1 +
    // 0.5) * (1 - 0.2) = 1.2, and "change bonus may lower it" gives 1 + 0.3 - 0.5 = 0.8, with the
    // reduction left at 1.
    const Case cases[] = {
        {"new", {}, 1.0f},
        {"bonuses add", {{Op::Increase, 0.2f}, {Op::Increase, 0.2f}}, 1.4f},
        {"reductions multiply", {{Op::Decrease, 0.2f}, {Op::Decrease, 0.2f}}, 0.64f},
        {"bonus then reduction", {{Op::Increase, 0.5f}, {Op::Decrease, 0.2f}}, 1.2f},
        {"negative increase is a decrease", {{Op::Increase, 0.5f}, {Op::Increase, -0.2f}}, 1.2f},
        {"decrease ignores the sign", {{Op::Decrease, -0.1f}, {Op::Decrease, 0.1f}}, 0.81f},
        {"change bonus may lower it", {{Op::ChangeBonus, 0.3f}, {Op::ChangeBonus, -0.5f}}, 0.8f},
        {"reduction scales the whole bonus", {{Op::Decrease, 0.5f}, {Op::Increase, 1.0f}}, 1.0f},
    };
    for (const Case& c : cases) {
        Multiplier m;
        for (const Step& s : c.steps) {
            switch (s.op) {
                case Op::Increase:
                    m.Increase(s.amount);
                    break;
                case Op::Decrease:
                    m.Decrease(s.amount);
                    break;
                case Op::ChangeBonus:
                    m.ChangeBonus(s.amount);
                    break;
            }
        }
        // A tolerance, as products such as 0.8f * 0.8f are rounded.
        EXPECT_NEAR(m.value(), c.value, 1e-5f) << c.name;
    }
    Multiplier m;
    m.Increase(-0.2f);
    EXPECT_FLOAT_EQ(m.bonus, 0.0f);  // went to the reduction, not the bonus
    EXPECT_FLOAT_EQ(m.reduction, 0.8f);
}

TEST(MultiplierTest, EveryChangeRaisesTheNewValueOnce) {
    Multiplier m;
    std::vector<float> values;
    auto sub = m.ChangedEvent.Subscribe([&](Multiplier* sender, float v) {
        EXPECT_EQ(sender, &m);
        values.push_back(v);
    });
    m.Increase(0.5f);
    m.Increase(-0.5f);  // one event, not two
    m.ChangeBonus(0.25f);
    ASSERT_EQ(values.size(), 3u);
    // The bonus goes 0.5, 0.5, 0.75 and the reduction 1, 0.5, 0.5, so the last value is 1.75 * 0.5
    // = 0.875.
    EXPECT_FLOAT_EQ(values[0], 1.5f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_FLOAT_EQ(values[2], 0.875f);
}

TEST(MultiplierTest, NonFiniteAmountsChangeNothing) {
    Multiplier m;
    int raised = 0;
    auto sub = m.ChangedEvent.Subscribe([&](Multiplier*, float) { ++raised; });
    m.Increase(std::numeric_limits<float>::quiet_NaN());
    m.Decrease(std::numeric_limits<float>::infinity());
    m.ChangeBonus(-std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(m.value(), 1.0f);
    // A refused amount must not raise the event even with the old value.
    EXPECT_EQ(raised, 0);
}

}  // namespace
