#pragma once
// Power-up kind: Calls an archer onto the base tower (one at most) and sets its arrow count and damage.
// A shared read-only record of the catalogue; see `PowerUp`.

#include <string>

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class CallArcherHero : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::apply_CallArcherHero;

    int arrowCount = 0;
    int arrowDamage = 0;
    std::string _description{};

    std::string description() const override;
    const char* Kind() const override { return "CallArcherHero"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
