#pragma once
// A short note at the lower middle of the screen ("已分享" after a share, "进度未能保存" after a
// failed save) that fades away by itself. Made on a root object of its own (with a canvas above
// the game's) by LocalMiniGameHost and the manager scene; it destroys that object when it has
// faded. Real time, so it shows during a pause.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

namespace rg {

class ToastMessage : public engine::Component {
public:
    float holdSeconds = 1.2f;  // fully visible
    float fadeSeconds = 0.4f;  // then fading out

    static ToastMessage* Build(engine::GameObject& root, const std::string& text);
    // A toast on a root of its own in the scene of `owner`.
    static ToastMessage* ShowBeside(engine::GameObject& owner, const std::string& text);
    const std::string& text() const { return message; }

protected:
    void Update() override;

private:
    std::string message;
    float age = 0.0f;
    engine::Handle<engine::CanvasGroup> group;
};

}  // namespace rg
