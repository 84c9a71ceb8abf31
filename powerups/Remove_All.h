#pragma once
// Power-up kind: Clears every landed block from the board, each time it is taken.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class Remove_All : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::Remove_All;

    std::string description() const override;
    const char* Kind() const override { return "Remove_All"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
