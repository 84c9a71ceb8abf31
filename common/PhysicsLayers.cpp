/*
 * Looks up or defines each layer by name, then switches off collision pairs by the indices
 * returned, which may differ from the preferred constants.
 */
#include "common/PhysicsLayers.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"

namespace rg {

int NameLayer(engine::Physics2D& physics, const char* name, int preferred) {
    int layer = physics.NameToLayer(name);
    if (layer >= 0) return layer;
    // The search only goes upward: with 8 and 9 holding other names, a preferred 8 yields 10, and
    // free layers below 8 are not tried.
    layer = std::max(1, preferred);
    while (layer < 32 && !physics.LayerToName(layer).empty()) ++layer;
    if (layer >= 32 || !physics.DefineLayer(layer, name)) {
        engine::Log::Error("Physics: no free layer for \"{}\"", name);
        return -1;
    }
    return layer;
}

void SetUpPhysicsLayers(engine::Physics2D& physics) {
    const int knights = NameLayer(physics, PhysicsLayers::KnightName, PhysicsLayers::Knight);
    const int enemies = NameLayer(physics, PhysicsLayers::EnemyName, PhysicsLayers::Enemy);
    if (knights >= 0) physics.IgnoreLayerCollision(knights, knights);
    if (enemies >= 0) physics.IgnoreLayerCollision(enemies, enemies);
    const int lazer = NameLayer(physics, PhysicsLayers::LazerName, PhysicsLayers::Lazer);
    if (lazer < 0) return;
    // Runs last because unnamed layers are skipped, so Knight and Enemy need their names by now.
    // Starting at 1 leaves the pair with layer 0 alone.
    for (int layer = 1; layer < 32; ++layer)
        if (!physics.LayerToName(layer).empty()) physics.IgnoreLayerCollision(lazer, layer);
}

}  // namespace rg
