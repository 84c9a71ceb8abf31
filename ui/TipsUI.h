#pragma once
// The tips line of the menu: a short message (a refusal such as not enough gold) that fades in
// over two seconds and is gone as soon as the fade ends. It never takes fingers. Lives in the
// menu scene, built inactive by Build; the menu screen shows it through ShowTips.

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace rg {

class TipsUI : public View {
public:
    static constexpr float kFadeSeconds = 2.0f;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> tipsText;

    // Shows `description`, fading in from nothing; a new tip replaces one still fading.
    void SetTips(const std::string& description);

    // Builds the tips line, inactive, under `parent` (the menu's canvas).
    static TipsUI* Build(engine::GameObject* parent);

private:
    engine::TweenHandle fade_;
};

}  // namespace rg
