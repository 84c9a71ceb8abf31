#pragma once
// Power-up kind: Lets burns on one enemy stack. It posts nothing: it switches the battle's burn system
// directly. A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class BurnDamageMulti : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::applyBurnDamageMulti;

    std::string description() const override;
    const char* Kind() const override { return "BurnDamageMulti"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
