#pragma once
// The battle's ice status, one per stage scene (single instance). `Freeze` holds an enemy in
// place for a given time: its `Enemy::frozen` flag is set (it stops walking, though a push
// still slides it), its animation stands still and an ice effect from the object pool
// (`freezeFXOPTag`) sits on it. A target that is already frozen keeps its remaining time. Ice
// pawns freeze the enemies they hit, and every soldier asks `IsFrozen` for its frozen-target
// damage factor.
//
// Each frozen target has one `FreezeTarget` entry in `_currentTargets`, shared with the timed
// sequence that counts its time down; the sequences belong to this component and stop with
// it. A target that dies or leaves the battle thaws the next frame. Game time, so a pause
// pauses the ice. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "config/SoundName.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class ObjectPool;
}  // namespace engine

namespace rg {

class Enemy;

class FreezeSystem : public Singleton<FreezeSystem> {
public:
    // The pool tag of the ice effect the stage registers.
    static constexpr const char* IceFXTag = "IceFX";

    // One frozen target and its seconds of ice left.
    struct FreezeTarget {
        engine::Handle<engine::GameObject> target;
        float duration = 0.0f;
    };

    std::string freezeFXOPTag = IceFXTag;
    // The world's pool, taken on the first frame.
    engine::ObjectPool* OP = nullptr;
    std::vector<std::shared_ptr<FreezeTarget>> _currentTargets;
    // Plays a sound of the sound list; unset keeps the ice silent.
    std::function<void(SoundName)> playSound;

    bool IsFrozen(const engine::GameObject* target) const;
    // Freezes an enemy for `duration` seconds (a frozen one keeps its time); the freeze sound
    // plays either way. A target without `Enemy`, or a bad duration, is refused with an error.
    void Freeze(engine::GameObject* target, float duration);
    // The entry of a frozen target, or null.
    const FreezeTarget* Find(const engine::GameObject* target) const;

protected:
    void Start() override;

private:
    engine::Sequence FreezeSequence(std::shared_ptr<FreezeTarget> entry);
    engine::ObjectPool& Pool();
};

}  // namespace rg
