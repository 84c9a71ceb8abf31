#pragma once
// Power-up kind: Gives the battle `count` gold at once; the HUD counter follows.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class GainGoldOnce : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::applyGainGoldOnce;

    int count = 0;

    std::string description() const override;
    const char* Kind() const override { return "GainGoldOnce"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
