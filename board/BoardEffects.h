#pragma once
// The board's particle effects: a burst of chips in the block's own colour with a few bright
// sparks for every block a row clear destroys, and a puff of spray under the cells of a piece
// that lands. It listens to the board controller's effect events while active; the particle
// systems are its children, one chip system per block picture (so chips keep their colour
// while others fly), made on first use. Purely visual; made by the board builder.

#include <string>
#include <unordered_map>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace rg {

class Block;
class TetrisSpawner;

class BoardEffects : public engine::Component {
public:
    // Follows the effect events of `board` (none: stops following).
    void SetBoard(TetrisSpawner* board);
    TetrisSpawner* board() const;

    // A block of picture `artId` vanished at `position`.
    void PlayClear(engine::Vec2 position, const std::string& artId);
    // A piece came to rest on a cell at `position`.
    void PlayLanding(engine::Vec2 position);

    // The chips of one block picture, made on first use (for tests and tools).
    engine::ParticleSystem* ChipsFor(const std::string& artId);
    engine::ParticleSystem* sparks() const;
    engine::ParticleSystem* spray() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    engine::Handle<TetrisSpawner> board_;
    engine::Handle<engine::ParticleSystem> sparks_;
    engine::Handle<engine::ParticleSystem> spray_;
    std::unordered_map<std::string, engine::Handle<engine::ParticleSystem>> chips_;
    engine::SubscriptionBag subscriptions_;
};

}  // namespace rg
