#pragma once
// Power-up kind: Raises the battle experience the stage manager awards; repeated picks add up.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class ExpUp : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyExpUp;

    float expBonus = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "ExpUp"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
