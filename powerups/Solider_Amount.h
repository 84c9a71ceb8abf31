#pragma once
// Power-up kind: Posts its notification and nothing more: no battle component listens, so it is kept out of
// the authored pool. A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class Solider_Amount : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplySoldierAmount;

    int soldierAmount = 0;

    std::string description() const override;
    const char* Kind() const override { return "Solider_Amount"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
