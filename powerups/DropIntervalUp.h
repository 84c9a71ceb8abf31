#pragma once
// Power-up kind: Slows the falling pieces by lengthening the board's drop interval; repeated picks add up.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class DropIntervalUp : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyDropIntervalUp;

    float dropIntervalBonus = 0.0f;

    std::string description() const override;
    const char* Kind() const override { return "DropIntervalUp"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
