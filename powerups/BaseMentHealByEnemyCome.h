#pragma once
// Power-up kind: Heals the base tower by a share of its maximum at every new wave (the share replaces the
// last one). A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class BaseMentHealByEnemyCome : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyBaseMentHealByEnemyCome;

    float RevivePercentByEnemyCome = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "BaseMentHealByEnemyCome"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
