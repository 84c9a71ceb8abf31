#pragma once
// SoundPool: the sound players of the audio manager. At start it makes `poolSize` inactive
// players from its template under its own object; `Take` hands out the first inactive one, or
// makes one more when every player is busy, so an effect is never dropped for want of a player
// (the audio system itself limits how many voices are heard at once). A component of the audio
// manager's object in the manager scene, for the whole run. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace rg {

class Sound;

class SoundPool : public engine::Component {
public:
    // Makes one inactive player object under `parent`. Unset: a plain object with a `Sound`.
    std::function<engine::GameObject*(engine::GameObject& parent)> soundTemplate;
    // Players made at start; set when the manager scene is built.
    int poolSize = 8;
    std::vector<engine::Handle<engine::GameObject>> objectPool;

    // An inactive player, activated; a new one when all are in use. Null only if no player
    // could be made.
    Sound* Take();
    // Players active now.
    int InUse() const;

protected:
    void Start() override;

private:
    engine::GameObject* Make();
};

}  // namespace rg
