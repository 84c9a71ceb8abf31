/*
 * Builds UI objects in layers: AddNode and AddStretchNode create and place a bare object, AddImage
 * and AddLabel put a component on a node, and the buttons, panels, titles and badges are composed
 * from those. A null parent is caught at the lowest layer and passed up as a null result, so each
 * composite tests the first piece it makes before using it or, like AddTitle, tests the parent
 * itself. Pieces added under an object just made need no such test.
 */
#include "ui/UiBuilders.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Logs the name of the element that was refused, so callers only have to return null.
bool CheckParent(const GameObject* parent, const std::string& name) {
    if (parent) return true;
    engine::Log::Error("screens: \"{}\" needs a parent object to be built under", name);
    return false;
}

}  // namespace

std::string_view ButtonArt(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green:
            return "ui_button_green";
        case ButtonColor::Yellow:
            return "ui_button_yellow";
        case ButtonColor::Red:
            return "ui_button_red";
        case ButtonColor::Blue:
            return "ui_button_blue";
        case ButtonColor::Grey:
            return "ui_button_grey";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast. With no default
    // case in the switch, compilers can still warn when a new colour is left out.
    return "ui_button_grey";
}

GameObject* AddNode(GameObject* parent, const std::string& name, const Box& box) {
    if (!CheckParent(parent, name)) return nullptr;
    // The new object goes into its parent's world, so callers never pass a world separately.
    GameObject* o = RectTransform::CreateObject(parent->world(), name, parent);
    o->GetComponent<RectTransform>()->Place(box.anchor, box.offset, box.size, box.pivot);
    return o;
}

GameObject* AddStretchNode(GameObject* parent, const std::string& name, float left, float bottom, float right,
                           float top) {
    if (!CheckParent(parent, name)) return nullptr;
    GameObject* o = RectTransform::CreateObject(parent->world(), name, parent);
    o->GetComponent<RectTransform>()->StretchToParent(left, bottom, right, top);
    return o;
}

engine::Image* AddImage(GameObject* parent, const std::string& name, const std::string& art, const Box& box,
                        Color color) {
    GameObject* o = AddNode(parent, name, box);
    if (!o) return nullptr;
    auto* image = o->AddComponent<engine::Image>();
    image->artId = art;
    image->color = color;
    return image;
}

engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       const Box& box, bool onPanel, engine::TextAnchor alignment) {
    GameObject* o = AddNode(parent, name, box);
    if (!o) return nullptr;
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    // Labels lie over button faces; taking no raycasts, they leave the press to the face behind
    // them.
    label->raycastTarget = false;
    if (onPanel) {
        label->color = kTextOnPanel;
    } else {
        label->color = kTextLight;
        // Light text gets the thicker outline from size 46 up; button text at 36 gets 2. Callers
        // that need another width set it on the returned label, as the game title does.
        label->outline = fontSize >= kTitleFont ? 3.0f : 2.0f;
        label->outlineColor = kTextOutline;
    }
    return label;
}

// The art face is the button's own object and the text a child of it. The label's box is as large
// as the face, so FitOneLine on that label measures against the full button width. ButtonLabel
// finds the child by the name "Label", so the two must change together.
engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                          ButtonColor color, const Box& box, float fontSize) {
    engine::Image* face = AddImage(parent, name, std::string(ButtonArt(color)), box);
    if (!face) return nullptr;
    GameObject& o = face->gameObject();
    auto* button = o.AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The label sits a little above centre: the face has a lip along its bottom edge.
    engine::Text* text =
        AddLabel(&o, "Label", label, fontSize, Box{{0.5f, 0.5f}, {0, 4}, box.size, {0.5f, 0.5f}},
                 /*onPanel=*/false);
    text->bold = true;
    return button;
}

engine::Button* AddIconButton(GameObject* parent, const std::string& name, const std::string& art,
                              const Box& box) {
    engine::Image* face = AddImage(parent, name, art, box);
    if (!face) return nullptr;
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

engine::Image* AddPanel(GameObject* parent, const std::string& name, const Box& box) {
    return AddImage(parent, name, "ui_panel", box);
}

engine::Text* AddTitle(GameObject* panel, const std::string& text) {
    // Tested here because the ribbon is dereferenced straight after it is made, and a null panel
    // would give a null ribbon.
    if (!CheckParent(panel, "Title")) return nullptr;
    // Centred 6 units below the panel's top edge and 96 tall, the ribbon reaches 42 units above
    // the edge and 54 below it.
    const Box ribbon{{0.5f, 1.0f}, {0, -6}, {430, 96}, {0.5f, 0.5f}};
    engine::Image* back = AddImage(panel, "TitleRibbon", "ui_ribbon", ribbon);
    engine::Text* title = AddLabel(&back->gameObject(), "Title", text, kTitleFont,
                                   Box{{0.5f, 0.5f}, {0, 3}, {400, 70}, {0.5f, 0.5f}}, /*onPanel=*/false);
    title->bold = true;
    return title;
}

engine::ModalPanel* AddModalRoot(GameObject* parent, const std::string& name) {
    GameObject* o = AddStretchNode(parent, name);
    if (!o) return nullptr;
    auto* modal = o->AddComponent<engine::ModalPanel>();
    modal->dimColor = Color::Hex(0x0B0F1C, 165);
    return modal;
}

// Returns the object rather than the image, since callers show and hide the mark by activating it.
GameObject* AddBadge(GameObject* parent, const std::string& name, const Box& box) {
    engine::Image* badge = AddImage(parent, name, "ui_badge", box);
    if (!badge) return nullptr;
    badge->raycastTarget = false;
    badge->gameObject().SetActive(false);
    return &badge->gameObject();
}

void FitOneLine(engine::Text* label, float minShare) {
    if (!label) return;
    label->wrap = false;
    const auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float width = rect->size().x;
    // The limit is a share of the size at the time of the call. From 32 with a share of 0.6 it is
    // 19.2, so the steps of 1 stop at 20 at the latest. A second call would start from the reduced
    // size and could go lower still, so restore the font size before fitting a new text.
    const float floor = label->fontSize * minShare;
    // One step at a time, so the largest size that fits is kept.
    while (label->PreferredSize().x > width && label->fontSize - 1.0f >= floor) label->fontSize -= 1.0f;
    // The loop ends either because the text fits or because the limit is reached; measuring again
    // tells the two apart, and only the second is logged.
    if (label->PreferredSize().x > width)
        engine::Log::Warn("label {}: \"{}\" does not fit its {} units even at size {}",
                          label->gameObject().name, label->text, width, label->fontSize);
}

// Returns null for a picture-only button from AddIconButton, which gets no label child, so callers
// must test the result.
engine::Text* ButtonLabel(const engine::Button& button) {
    GameObject* label = button.gameObject().FindChild("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace rg::ui
