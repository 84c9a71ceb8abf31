#pragma once
// The loading cover: a full-window screen on the topmost canvas that hides the content scenes
// while they are swapped and takes every finger meanwhile. The game's title card stands on it
// (the cover is the first screen a player sees: the splash); under it a row of board blocks
// bobs and the loading label ("加载中") counts dots, both on real time, so the cover moves even while
// game time is frozen. Lives in the manager scene for the whole run, hidden until a transition shows it;
// the scene loader shows and hides it.

#include "ui/View.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace rg {

class SceneLoadUI : public View {
public:
    static constexpr int kCanvasSortingOrder = 1000;

    // Builds the cover on its own top canvas in the scene being built, hidden.
    static SceneLoadUI* Build(engine::World& world);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Animate();

    engine::Text* label = nullptr;
    engine::Text* subtitle = nullptr;  // the title card's line
    engine::GameObject* blocks[4] = {};
    double shownAt = 0.0;
};

}  // namespace rg
