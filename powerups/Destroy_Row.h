#pragma once
// Power-up kind: Makes the board clear its first row as well after every `rowCount` cleared rows (replaces).
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class Destroy_Row : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::apply_Destory_Row;

    int rowCount = 0;

    std::string description() const override;
    const char* Kind() const override { return "Destroy_Row"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
