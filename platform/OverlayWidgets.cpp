/*
 * Builds interface objects bottom-up: a panel is an image on a new child object, and a button is a
 * panel with a label child and a click component on the same object. The pieces come with default
 * layout, and callers place them afterwards through the RectTransform.
 */
#include "platform/OverlayWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg::OverlayWidgets {

// `CreateObject` takes no scene, so the owner's scene is made active around the call and the
// previous one is put back. That happens just when the switch was needed and succeeded; otherwise
// the active scene is left alone.
engine::GameObject* MakeRootBeside(engine::GameObject& owner, const std::string& name) {
    engine::World& world = owner.world();
    engine::SceneManager& scenes = world.scenes();
    engine::Scene* previous = scenes.GetActiveScene();
    engine::Scene* own = owner.scene();
    const bool switched = own && own != previous && scenes.SetActiveScene(own);
    engine::GameObject* root = world.CreateObject(name);
    if (switched) scenes.SetActiveScene(previous);
    return root;
}

void MakeCanvas(engine::GameObject& root, int sortingOrder) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
}

engine::Image* MakePanel(engine::GameObject& parent, const std::string& name, engine::Color color,
                         float cornerRadius) {
    engine::GameObject* o = engine::RectTransform::CreateObject(parent.world(), name, &parent);
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

// The label starts stretched over its parent; a caller wanting another place overrides that with
// `Place`.
engine::Text* MakeLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                        float fontSize, engine::Color color) {
    engine::GameObject* o = engine::RectTransform::CreateObject(parent.world(), name, &parent);
    o->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // Keeps markup in a caption as plain characters.
    label->richText = false;
    return label;
}

engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                           engine::Color color, float fontSize) {
    engine::Image* face = MakePanel(parent, name, color, 18.0f);
    engine::GameObject& o = face->gameObject();
    MakeLabel(o, "Label", label, fontSize);
    return o.AddComponent<engine::Button>();
}

}  // namespace rg::OverlayWidgets
