#pragma once
// Power-up kind: Makes the board guarantee an I piece after every `tetrisCount` random pieces (replaces).
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class I_Tetris_Easy : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::apply_I_Tetris_Easy;

    int tetrisCount = 0;

    std::string description() const override;
    const char* Kind() const override { return "I_Tetris_Easy"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
