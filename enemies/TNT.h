#pragma once
// A stick of dynamite the dynamite boss throws into the stack. It flies from the boss's hand
// to an empty cell beside the blocks in one second (slowing as it arrives, growing to full
// size and spinning five turns), then blinks `blinkColor` six times over two seconds and
// blows: the "ExplosionFX" blast flashes over it and the 3 x 3 cells around it are cleared
// (their soldiers go back to the pool unreleased). If a block fills its cell while it blinks -
// a piece lands on it - it is gone at once, without a blast.
//
// The boss makes its dynamite and reuses sticks that are done: "destroying" one deactivates it.
// Its tweens and sequences belong to it. Main thread only.

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

class TNT : public engine::Component {
public:
    static constexpr const char* Art = "boss_tnt";
    static constexpr const char* ExplosionFXTag = "ExplosionFX";
    // Over the blocks, under the cloud.
    static constexpr int kSortingOrder = 44;
    static constexpr float FlySeconds = 1.0f;
    static constexpr float FlySpinDegrees = 1800.0f;
    static constexpr int Blinks = 6;
    static constexpr float BlinkSeconds = 1.0f / 6.0f;  // each colour of a blink
    static constexpr float FadeSeconds = 0.1f;
    static constexpr float BlastSeconds = 0.6f;
    // The size it leaves the boss's hand at; it grows to 1 in flight.
    static constexpr float ThrownScale = 0.6f;

    // Found on the same object when the dynamite is made.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // The cell it landed in (row, column); -1 until it lands.
    int y = -1;
    int x = -1;
    engine::Color blinkColor{255, 60, 40, 255};

    // Makes one inactive stick: its picture and this.
    static engine::GameObject* Create(engine::World& world);

    // Flies from where it is to the cell (row, column), then blinks and blows.
    void Fly(int row, int column);
    // Gone without a blast (its cell filled, or it is taken back).
    void Vanish();
    // It has landed and not yet blown.
    bool IsBlinking() const { return y != -1 && !blasted_; }

protected:
    void Awake() override;
    void OnEnable() override;
    // Once landed: gone at once if a block fills its cell before the blast.
    void Update() override;
    void OnDisable() override;

private:
    engine::Sequence BlinkAndExplode();
    void ReturnEffect();

    engine::Color ownColor_{255, 255, 255, 255};
    engine::Vec2 target_{};
    bool blasted_ = false;
    engine::Handle<engine::GameObject> effect_;
    engine::SequenceHandle blink_;
};

}  // namespace rg
