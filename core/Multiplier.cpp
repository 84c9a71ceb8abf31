/*
 * Keeps bonuses and reductions apart, so bonuses add up and reductions compound. Each change
 * passes `Accept` first and then raises `ChangedEvent` with the recomputed value.
 */
#include "core/Multiplier.h"

#include <cmath>

#include "engine/base/Log.h"

namespace rg {

// NaN or infinity would stay in the running totals for good, so it is stopped here.
bool Multiplier::Accept(float amount, const char* change) const {
    if (std::isfinite(amount)) return true;
    engine::Log::Error("Multiplier::{}({}): the amount must be a finite number; unchanged", change, amount);
    return false;
}

void Multiplier::Increase(float amount) {
    if (!Accept(amount, "Increase")) return;
    // Lowering this way does not undo an earlier raise: `Increase(0.2)` then `Increase(-0.2)`
    // gives 1.2 x 0.8 = 0.96.
    if (amount < 0.0f) {
        Decrease(-amount);
        return;
    }
    bonus += amount;
    ChangedEvent.Invoke(this, value());
}

void Multiplier::Decrease(float amount) {
    if (!Accept(amount, "Decrease")) return;
    // The sign is ignored, so -0.2 and 0.2 both scale by 0.8.
    reduction *= 1.0f - std::fabs(amount);
    ChangedEvent.Invoke(this, value());
}

// Takes a bonus back exactly: 0.2 followed by -0.2 returns the bonus to about 0, leaving
// `reduction` untouched.
void Multiplier::ChangeBonus(float amount) {
    if (!Accept(amount, "ChangeBonus")) return;
    bonus += amount;
    ChangedEvent.Invoke(this, value());
}

}  // namespace rg
