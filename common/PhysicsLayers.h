#pragma once
// The game's physics layers and their collision matrix, in one place. Every collider of the
// game sits on one of these layers; the stage names them and writes the matrix once, before
// its first unit is made (a scene or test that named a layer already keeps its index).
//
//              Default  Knight  Enemy  Lazer
//   Default       x        x       x      x      pieces, the base, guards, arrows, boss arrows
//   Knight        x        -       x      -      soldiers never pair with soldiers
//   Enemy         x        x       -      -      enemies never pair with enemies
//   Lazer         x        -       -      -      the laser meets nothing but the pieces
//
// Contact handlers compare layer numbers (`LayerOf` once, then integers), never names.

#include <string_view>

namespace engine {
class Physics2D;
}

namespace rg {

struct PhysicsLayers {
    static constexpr int Default = 0;
    static constexpr int Knight = 8;
    static constexpr int Enemy = 9;
    static constexpr int Lazer = 12;

    static constexpr const char* KnightName = "Knight";
    static constexpr const char* EnemyName = "Enemy";
    static constexpr const char* LazerName = "Lazer";
};

// Names the game's layers and writes the matrix above. Safe to call again.
void SetUpPhysicsLayers(engine::Physics2D& physics);

// The index of the physics layer called `name`, naming the first free layer from `preferred`
// (at least 1) when none has that name yet; -1 (reported) when every layer is taken.
int NameLayer(engine::Physics2D& physics, const char* name, int preferred);

}  // namespace rg
