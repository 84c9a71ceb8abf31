#pragma once
// The red glow around the edges of the battle screen while the board is close to overflowing
// (the HUD's `LowHealthGlow`). It breathes - its opacity rises and falls about once a second -
// in real time, so it keeps pulsing over a paused game. The HUD shows and hides its object; the
// glow takes no fingers. Owned by its object in the stage scene's HUD.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace rg {

class DangerGlow : public engine::Component {
public:
    static constexpr float PulsesPerSecond = 1.1f;
    static constexpr float MinAlpha = 0.45f;
    static constexpr float MaxAlpha = 1.0f;

    // The picture whose opacity breathes.
    engine::Handle<engine::Image> glow;

    // Builds the glow, hidden, filling `parent`.
    static DangerGlow* Build(engine::GameObject* parent);

protected:
    // Each showing starts from the faint end of the pulse.
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float phase = 0.0f;
};

}  // namespace rg
