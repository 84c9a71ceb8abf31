#pragma once
// Calms a screen nobody is using: after `calmSeconds` of real time without a finger or a key,
// every picture under its object holds its idle motion (the army cards' units stop walking on
// the spot), so a menu left alone stops asking for redraws and costs next to nothing; the first
// touch, move or key wakes it and the pictures move on. MenuUI::Build puts one on the menu's
// root; it lives and dies with that screen.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace rg {

class IdleCalm : public engine::Component {
public:
    float calmSeconds = 8.0f;

    bool calm() const { return calm_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Wake();
    void SetCalm(bool calm);

    engine::SubscriptionBag input_;
    double lastActivity_ = 0.0;
    bool calm_ = false;
};

}  // namespace rg
