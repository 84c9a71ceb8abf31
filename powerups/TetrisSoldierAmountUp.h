#pragma once
// Power-up kind: Gives pieces made from template `tetrisIndex` one extra soldier; a template listed twice
// gains nothing more. A shared read-only record of the catalogue; see `PowerUp`.

#include <string>

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class TetrisSoldierAmountUp : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyTetrisSoldierAmountUp;

    int tetrisIndex = 0;
    std::string _description{};

    std::string description() const override;
    const char* Kind() const override { return "TetrisSoldierAmountUp"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
