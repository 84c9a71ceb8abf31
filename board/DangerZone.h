#pragma once
// The danger zone over the top five rows of the board: a dashed line under row 13 that is
// always there, and a red glow over the rows above it that pulses while the stack reaches into
// them. It listens to the board's danger events while active and draws through its sprite
// (art "board_danger"); it changes nothing on the board. Made by the board builder.

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace rg {

class DangerZone : public engine::Component {
public:
    // Pulses per second of the glow while in danger.
    float pulseRate = 1.6f;

    bool inDanger() const { return inDanger_; }
    // How strongly the glow shows now, 0 ... 1 (what the sprite draws as its fill).
    float glow() const { return glow_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::SubscriptionBag subscriptions_;
    bool inDanger_ = false;
    float level_ = 0.0f;
    float glow_ = 0.0f;
    float phase_ = 0.0f;
};

}  // namespace rg
