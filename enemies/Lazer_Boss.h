#pragma once
// The laser boss: five frames into each attack it fires a beam across the whole board, halfway
// between the top of the stack and the row where new pieces appear, for `lazerLastTime`
// seconds; then the beam fades out over a second. A falling piece that touches the beam is
// destroyed with its soldiers (the beam's box lies on the physics layer "Lazer", which the
// pieces watch for). Over a stack that reaches above row 15 there is no room for a beam and
// the attack casts nothing. The beam is made the first time and reused; it belongs to the boss
// and is destroyed when the boss dies. Made and run like every boss (see Boss.h).
//
// `LazerBeam` is the beam's own part: it grows the beam in when it fires and fades it out with
// the animator's "FadeOut" clip.

#include <functional>

#include "enemies/Boss.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

class LazerBeam : public engine::Component {
public:
    static constexpr const char* Art = "boss_laser";
    static constexpr const char* LayerName = "Lazer";
    static constexpr const char* BeamClip = "Beam";
    static constexpr const char* FadeOutClip = "FadeOut";
    static constexpr const char* FadeOutTrigger = "FadeOut";
    // The beam's object stands on the board's left edge; the beam reaches across the ten
    // columns and a little past the frame on both sides.
    static constexpr float Length = 10.6f;
    static constexpr float Height = 1.2f;
    static constexpr float BoxHeight = 0.3f;
    static constexpr int kSortingOrder = 42;

    // Makes the beam object, inactive: picture, animator, contact box on the "Lazer" layer.
    static engine::GameObject* Create(engine::World& world);

protected:
    void Awake() override;
    // Grows the beam in as it fires and fades it with the fade-out clip.
    void LateUpdate() override;

private:
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::Animator* anim_ = nullptr;
};

class Lazer_Boss : public Boss {
public:
    static constexpr int LazerFrame = 5;
    // The highest top of the stack a beam still fits over (row count - 3).
    static constexpr int HighestTopForBeam = 15;

    // Makes the beam, inactive (the template).
    std::function<engine::GameObject*(engine::World&)> lazerTemplate = LazerBeam::Create;
    // The beam made from it, with its animator and box, or empty before the first cast.
    engine::Handle<engine::GameObject> lazer;
    float lazerLastTime = 3.0f;  // seconds the beam burns before it fades
    engine::Handle<engine::Animator> lazerAnim;
    engine::Handle<engine::BoxCollider2D> lazerCollider;
    engine::SequenceHandle LazerSequence;

    const char* KindName() const override { return "Lazer_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Fires the beam over the stack; nothing over a stack above row 15.
    bool GenerateLazer();
    // As an enemy, then the beam goes with the boss.
    void Die() override;
    // The beam is on screen (burning or fading).
    bool LazerShowing() const;

private:
    engine::Sequence Fire();
};

}  // namespace rg
