#pragma once
// Power-up kind: Raises the soldiers' strength factor in the army spawner; repeated picks add up.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class HealthUp : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::applyHealthup;

    float healthBonus = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "HealthUp"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
