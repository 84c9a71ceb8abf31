/*
 * Keeps a list of sound player objects in which an inactive object counts as free, so no separate
 * list of free ones is needed; Take activates one, and deactivating it gives it back.
 */
#include "platform/SoundPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/Sound.h"

namespace rg {

void SoundPool::Start() {
    // Counts players already in the list: with 3 there and a poolSize of 8, five are made.
    for (int i = static_cast<int>(objectPool.size()); i < poolSize; ++i) Make();
}

engine::GameObject* SoundPool::Make() {
    engine::GameObject* object = nullptr;
    if (soundTemplate) {
        object = soundTemplate(gameObject());
    } else {
        object = world().CreateObject("Sound", &gameObject());
        object->AddComponent<Sound>();
    }
    // A template may return null; nothing is then added.
    if (!object) return nullptr;
    object->SetActive(false);
    objectPool.emplace_back(object);
    return object;
}

Sound* SoundPool::Take() {
    engine::GameObject* free = nullptr;
    // Handles whose object is gone give null and are passed over.
    for (const auto& handle : objectPool)
        if (engine::GameObject* o = handle.Get(); o && !o->activeSelf()) {
            free = o;
            break;
        }
    if (!free) free = Make();
    if (!free) return nullptr;
    free->SetActive(true);
    return free->GetComponent<Sound>();
}

int SoundPool::InUse() const {
    int n = 0;
    for (const auto& handle : objectPool)
        if (const engine::GameObject* o = handle.Get(); o && o->activeSelf()) ++n;
    return n;
}

}  // namespace rg
