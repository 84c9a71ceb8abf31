/*
 * Forwards each static layer look-up to the physics world of the current `World`, fetched anew on
 * every call, so nothing is cached here and results follow whichever world is current.
 */
#include "engine/physics/LayerMask.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

Physics2D* CurrentPhysics(std::string_view what) {
    World* world = World::Current();
    if (!world) {
        Log::Error("LayerMask::{} was called with no world alive; layers live in the world", what);
        return nullptr;
    }
    return &world->physics();
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    Physics2D* physics = CurrentPhysics("NameToLayer");
    return physics ? physics->NameToLayer(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    Physics2D* physics = CurrentPhysics("LayerToName");
    // Returned by value, so the caller's copy survives a later rename of the layer.
    return physics ? physics->LayerToName(layer) : std::string{};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    Physics2D* physics = CurrentPhysics("GetMask");
    return physics ? physics->GetMask(names) : Nothing;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    Physics2D* physics = CurrentPhysics("GetMask");
    if (!physics) return Nothing;
    int mask = Nothing;
    // An initializer_list cannot be built from a run-time vector, so names go one at a time:
    // layers 3 and 5 give 8 | 32 = 40, and an unknown name adds 0.
    for (const std::string& name : names) mask |= physics->GetMask({std::string_view(name)});
    return mask;
}

}  // namespace engine
