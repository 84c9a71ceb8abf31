#pragma once
// Power-up kind: Raises the maximum hit points of the base tower and of each guard; repeated picks add up.
// A shared read-only record of the catalogue; see `PowerUp`.

#include "common/NotificationNames.h"
#include "powerups/PowerUp.h"

namespace rg {

class BaseMentMaxHealthUp : public PowerUp {
public:
    static constexpr const char* applyEvent = Notifications::ApplyBaseMentMaxHealthUp;

    int addAmount = 0;

    std::string description() const override;
    const char* Kind() const override { return "BaseMentMaxHealthUp"; }

protected:
    void Apply(engine::NotificationCenter& center) override;
};

}  // namespace rg
