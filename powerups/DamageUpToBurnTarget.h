#pragma once
// Power-up kind: Raises the soldiers' damage to burning enemies by a fraction; repeated picks add up.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class DamageUpToBurnTarget : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::applyDamageUpToBurnTarget;

    float damageBonus = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "DamageUpToBurnTarget"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
