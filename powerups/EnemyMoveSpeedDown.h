#pragma once
// Power-up kind: Slows every enemy active when it is taken; later enemies walk at their own speed.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class EnemyMoveSpeedDown : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyEnemyMoveSpeedDown;

    float reduction = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "EnemyMoveSpeedDown"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
