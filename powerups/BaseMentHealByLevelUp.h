#pragma once
// Power-up kind: Heals the base tower by a share of its maximum at every battle level-up (replaces the last
// share). A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class BaseMentHealByLevelUp : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyBaseMentHealByLevelUp;

    float RevivePercentByLevelUp = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "BaseMentHealByLevelUp"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
