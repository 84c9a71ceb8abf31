#pragma once
// Power-up kind: Posts its notification and nothing more: no battle component listens, so it is kept out of
// the authored pool. A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class MultiClear_Award : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyMultiClear_Award;

    int healthAmount = 0;

    std::string description() const override;
    const char* Kind() const override { return "MultiClear_Award"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
