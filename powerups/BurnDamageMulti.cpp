#include "powerups/BurnDamageMulti.h"

#include "army/BurnSystem.h"
#include "engine/Log.h"

namespace rg {

std::string BurnDamageMulti::description() const { return std::string("燃烧伤害可以叠加"); }

void BurnDamageMulti::Apply(engine::NotificationCenter&) {
    if (BurnSystem* burns = BurnSystem::Instance()) {
        burns->isBurnMulti = true;
    } else {
        engine::Log::Warn("power-ups: no burn system in this battle; stacking burns ignored");
    }
}

}  // namespace rg
