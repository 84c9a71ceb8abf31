#pragma once
// A factor that power-ups and skills raise and lower: an additive `bonus` and a multiplicative
// `reduction`, with `value()` = (1 + bonus) x reduction, so two bonuses of 0.2 make 1.4 and two
// reductions of 0.2 make 0.64. Every change raises `ChangedEvent` with the multiplier and its
// new value. A plain object: each owner (board, army spawner, tower, enemy, stage manager)
// makes its multipliers in code and keeps them for a battle. Amounts that are not finite are
// refused with an error and change nothing.

#include "engine/base/Event.h"

namespace rg {

class Multiplier {
public:
    Multiplier() = default;
    Multiplier(const Multiplier&) = delete;
    Multiplier& operator=(const Multiplier&) = delete;

    float bonus = 0.0f;
    float reduction = 1.0f;
    engine::Event<Multiplier*, float> ChangedEvent;

    float value() const { return (1.0f + bonus) * reduction; }

    // Adds to the bonus; a negative amount is a `Decrease` by its size instead.
    void Increase(float amount);
    // Scales the reduction by (1 - |amount|).
    void Decrease(float amount);
    // Adds to the bonus whatever the sign.
    void ChangeBonus(float amount);

private:
    bool Accept(float amount, const char* change) const;
};

}  // namespace rg
