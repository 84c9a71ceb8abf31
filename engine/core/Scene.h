#pragma once
// Scenes and their loading. A scene is a named group of root objects built by a registered
// builder function. Loading is additive and never immediate: `LoadSceneAsync` queues the load
// and the builder runs at the start of the next frame, after which the operation reports done,
// so callers can await it the way a streamed load is awaited. Unloading destroys every object
// of the scene at the end of the next frame. One loaded scene is the active scene: new objects
// without a parent go into it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;
class Scene;

using SceneBuilder = std::function<void(Scene&, World&)>;

// The progress of one queued load or unload.
struct AsyncOperation {
    bool isDone = false;
    std::string sceneName;
};

class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class SceneManager;
    friend class World;
    friend class GameObject;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;

    // Queues an additive load; an unknown name logs an error and the operation never completes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    Scene* GetSceneByName(const std::string& name) const;  // loaded scenes only
    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int i) const { return scenes_.at(static_cast<std::size_t>(i)).get(); }

    // The scene objects without a parent go to: the scene being built, else the active one
    // (made on demand as an untitled scene when nothing is loaded).
    Scene& TargetSceneForNewObjects();

private:
    friend class World;
    struct Pending {
        bool load;
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    // Runs the loads and unloads queued before this frame (start of frame).
    void ProcessPending();
    // Frees scenes whose objects are gone (end of frame, after the destroy flush).
    void FinishUnloads();

    World& world_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    std::vector<std::pair<Scene*, std::shared_ptr<AsyncOperation>>> unloading_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
};

}  // namespace engine
