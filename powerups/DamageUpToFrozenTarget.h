#pragma once
// Power-up kind: Raises the soldiers' damage to frozen enemies by a fraction; repeated picks add up.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class DamageUpToFrozenTarget : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::applyDamageUpToFrozenTarget;

    float damageBonus = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "DamageUpToFrozenTarget"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
