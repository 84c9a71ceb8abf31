#pragma once
// The two signals of the frozen-water boss: it raises `OnFreezeWater` when it casts its spell
// and `OnUnFreezeWater` when the spell ends or the boss dies. They live with the board so that
// the water can listen without knowing the boss; the boss raises them (or names them as its
// own static events). Raised on the main thread; no arguments.

#include "engine/base/Event.h"

namespace rg {

struct FrozenWaterBossEvents {
    FrozenWaterBossEvents() = delete;

    static inline engine::Event<> OnFreezeWater;
    static inline engine::Event<> OnUnFreezeWater;
};

}  // namespace rg
