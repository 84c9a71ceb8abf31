#pragma once
// The source of the soldiers that ride on new pieces: the army spawner implements this beside
// its component base, and the board controller reaches it through its `armySpawner` field.
// Called only on the main thread, by the board's start-up and by blocks getting a soldier.

namespace engine {
class Component;
}

namespace rg {

class RiderSupplier {
public:
    virtual ~RiderSupplier() = default;

    // Registers the on-stage soldier kinds with the object pool; once, before the first piece.
    virtual void RegisterArmyInPool() = 0;
    // An inactive pooled soldier (a component that is also a `BlockRider`), or null when none
    // can be had. The caller activates it and places it.
    virtual engine::Component* SpawnArmy() = 0;
};

}  // namespace rg
