#pragma once
// One button of the menu's bottom tab bar: a face, an icon and a label that shows only while the
// tab is selected. Selecting it makes the button 1.2 times as tall (it rises out of the bar, its
// anchors kept) and swells the icon to 1.2 in a tenth of a second; deselecting undoes both. The
// tab bar (`TabsUI`) owns the selection and calls OnSelected / OnDeSelected; the button records
// its resting height when it is created, before the bar's first selection needs it. A small
// badge on its top right corner, hidden at first, says that something under the tab can be
// bought now; whoever knows that shows it. Owned by its object in the menu scene.

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace rg {

class TabButtonUI : public View {
public:
    static constexpr float kSelectedGrowth = 1.2f;
    static constexpr float kIconTweenSeconds = 0.1f;

    engine::Handle<engine::Button> uiButton;
    engine::Handle<engine::Image> uiImage;
    engine::Handle<engine::GameObject> TextObj;           // the label, shown while selected
    engine::Handle<engine::RectTransform> imageTranform;  // the icon
    float h = 0.0f;                                       // the resting height
    engine::Handle<engine::RectTransform> rectTransform;

    engine::Handle<engine::GameObject> badge;

    void OnSelected();
    void OnDeSelected();
    void SetBadgeShown(bool shown);
    bool BadgeShown() const;

    // Records the resting height and hides the label, once, as soon as the parts are wired (at
    // creation); selecting or deselecting first makes sure it has run.
    void Setup();

    // A tab button named `name` under `parent` (the bar), at `x` from the bar's centre, `width`
    // wide and `height` tall, standing on the bar's bottom edge, with the icon art `icon` and
    // the label `label`.
    static TabButtonUI* Build(engine::GameObject* parent, const std::string& name, float x, float width,
                              float height, const std::string& icon, const std::string& label);

protected:
    void Awake() override { Setup(); }

private:
    void ScaleIcon(float to);

    bool setUp = false;
    engine::TweenHandle iconTween;
};

}  // namespace rg
