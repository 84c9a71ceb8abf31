/*
 * Queues scene loads and unloads and carries them out later, in ProcessPending and FinishUnloads.
 * A load runs the builder registered under its name while building_ points at the new scene, which
 * makes that scene the target for new objects. An unload marks the scene and destroys its roots,
 * then leaves the Scene itself for FinishUnloads to erase. Callers follow either one through the
 * shared AsyncOperation.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("no scene is registered under the name '{}'", name);
        return op;
    }
    pending_.push_back({true, name, op});
    return op;
}

// The name is looked up only when the queue is worked off, so a load and then an unload of one
// name, queued together, build the scene and begin taking it down in the same pass.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    pending_.push_back({false, name, op});
    return op;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name_ == name && s->loaded_ && !s->unloading_) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene->unloading_) return false;
    active_ = scene;
    return true;
}

Scene& SceneManager::TargetSceneForNewObjects() {
    if (building_) return *building_;
    if (active_) return *active_;
    scenes_.push_back(std::make_unique<Scene>("", nextHandle_++));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
    return *active_;
}

void SceneManager::ProcessPending() {
    std::vector<Pending> work;
    // With the queue emptied first, requests made by a builder land in pending_ for the next call,
    // and the vector being looped over does not change.
    work.swap(pending_);
    for (Pending& p : work) {
        if (p.load) {
            auto it =
                std::find_if(builders_.begin(), builders_.end(), [&](auto& b) { return b.first == p.name; });
            if (it == builders_.end()) continue;
            scenes_.push_back(std::make_unique<Scene>(p.name, nextHandle_++));
            Scene* scene = scenes_.back().get();
            Scene* previousBuilding = building_;
            building_ = scene;
            SceneBuilder builder = it->second;  // a builder may register scenes
            builder(*scene, world_);
            building_ = previousBuilding;
            scene->loaded_ = true;
            // An untitled scene without root objects gives way to the scene just loaded; one that
            // holds objects stays active.
            if (!active_ || (active_->name_.empty() && active_->roots_.empty())) active_ = scene;
            p.op->isDone = true;
        } else {
            Scene* scene = GetSceneByName(p.name);
            if (!scene) {
                Log::Warn("unload of scene '{}', which is not loaded", p.name);
                p.op->isDone = true;
                continue;
            }
            // Set before anything is destroyed: from here on GetSceneByName and SetActiveScene
            // pass the scene over, so a second unload of the same name cannot pick it again.
            scene->unloading_ = true;
            std::vector<GameObject*> roots = scene->roots_;
            for (GameObject* o : roots) world_.Destroy(o);
            if (active_ == scene) {
                // If no other loaded scene is found, active_ stays null and
                // TargetSceneForNewObjects makes an untitled one when asked.
                active_ = nullptr;
                for (auto& s : scenes_)
                    if (s.get() != scene && s->loaded_ && !s->unloading_) {
                        active_ = s.get();
                        break;
                    }
            }
            unloading_.emplace_back(scene, p.op);
        }
    }
}

void SceneManager::FinishUnloads() {
    if (unloading_.empty()) return;
    for (auto& [scene, op] : unloading_) {
        // Objects parented into the scene during the frame die too.
        std::vector<GameObject*> roots = scene->roots_;
        for (GameObject* o : roots) world_.Destroy(o);
    }
    // The flush comes before the scenes are erased, so the Scene still exists while its objects
    // are being freed.
    world_.FlushDestroyed();
    for (auto& [scene, op] : unloading_) {
        op->isDone = true;
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [s = scene](auto& p) { return p.get() == s; });
        if (it != scenes_.end()) scenes_.erase(it);
    }
    unloading_.clear();
}

}  // namespace engine
