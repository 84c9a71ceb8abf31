#pragma once
// The boss kinds by the names the data's templates give them: the spawner asks here for the
// component of a template whose kind is a boss, and the kind's own parts (the archer's bow
// point, the dynamite boss's throwing hand) are made on the new object with it.

#include <string>

namespace engine {
class GameObject;
}

namespace rg {

class Boss;
struct UnitTemplate;

// Adds the boss component of `unit.kind` (and its parts) to `o`; null for a name that is no
// boss kind.
Boss* AddBossComponent(engine::GameObject& o, const UnitTemplate& unit);

}  // namespace rg
