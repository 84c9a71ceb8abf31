#pragma once
// Helpers that build the pieces of the game's screens in one house look, so every screen is
// put together in code the same way: objects placed by anchor, offset and size on their
// parent's rectangle; panels from "ui_panel"; buttons from the "ui_button_*" faces with a white
// outlined label; dark text on panels and light text on the dim. Each helper makes one UI object
// (with a RectTransform) under `parent`, names it `name` (the automation console and the tests
// find elements by these names) and returns its main component; the scene owns what is made.
// A null parent is refused: the error is logged and null returned.

#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ModalPanel;
class RectTransform;
}  // namespace engine

namespace rg::ui {

using engine::Color;
using engine::Vec2;

// Font sizes in canvas units (the canvas is 720 wide).
inline constexpr float kHugeFont = 92.0f;
inline constexpr float kTitleFont = 46.0f;
inline constexpr float kButtonFont = 36.0f;
inline constexpr float kBodyFont = 32.0f;
inline constexpr float kSmallFont = 26.0f;

// Text colours: on the cream panel, on dark backgrounds, and the outline of light text.
inline constexpr Color kTextOnPanel = Color::Hex(0x4A3222);
inline constexpr Color kTextLight = Color::Hex(0xFFFFFF);
inline constexpr Color kTextOutline = Color::Hex(0x1E2233);

// The standard button sizes.
inline constexpr Vec2 kWideButton{360.0f, 104.0f};
inline constexpr Vec2 kHalfButton{230.0f, 100.0f};

enum class ButtonColor { Green, Yellow, Red, Blue, Grey };

// The art id of a button face.
std::string_view ButtonArt(ButtonColor color);

// Where an object sits on its parent: a point anchor (0..1 each way), an offset from it in
// canvas units, a size and a pivot.
struct Box {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{};
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
};

// A box centred on the parent's centre, moved by `offset`.
inline Box Centered(Vec2 size, Vec2 offset = {}) { return Box{{0.5f, 0.5f}, offset, size, {0.5f, 0.5f}}; }

// A plain UI object placed by `box`.
engine::GameObject* AddNode(engine::GameObject* parent, const std::string& name, const Box& box);
// A plain UI object filling its parent, inset by (left, bottom, right, top).
engine::GameObject* AddStretchNode(engine::GameObject* parent, const std::string& name, float left = 0,
                                   float bottom = 0, float right = 0, float top = 0);

// A picture: art by id (empty for a flat rectangle) tinted by `color`.
engine::Image* AddImage(engine::GameObject* parent, const std::string& name, const std::string& art,
                        const Box& box, Color color = Color::Hex(0xFFFFFF));
// A label; `onPanel` picks dark text, otherwise it is light with an outline.
engine::Text* AddLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                       float fontSize, const Box& box, bool onPanel = true,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A face button with a centred label in a child named "Label".
engine::Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                          ButtonColor color, const Box& box, float fontSize = kButtonFont);
// A button that is only a picture.
engine::Button* AddIconButton(engine::GameObject* parent, const std::string& name, const std::string& art,
                              const Box& box);
// A panel face ("ui_panel") placed by `box`.
engine::Image* AddPanel(engine::GameObject* parent, const std::string& name, const Box& box);
// A ribbon with a title across the top edge of a panel.
engine::Text* AddTitle(engine::GameObject* panel, const std::string& text);

// The root of a modal screen: fills `parent` and dims everything below while it is shown.
engine::ModalPanel* AddModalRoot(engine::GameObject* parent, const std::string& name);

// A small red badge ("ui_badge") placed by `box`, hidden until the caller shows it: the mark
// on whatever can be bought now. It takes no fingers.
engine::GameObject* AddBadge(engine::GameObject* parent, const std::string& name, const Box& box);

// Keeps `label` on one line inside its rectangle: no wrapping, and the font made smaller (to
// `minShare` of its size at most) while the text is wider than the rectangle. Call it after the
// text is set; a text that still does not fit is logged.
void FitOneLine(engine::Text* label, float minShare = 0.6f);

// The label of a button made by AddButton, or null.
engine::Text* ButtonLabel(const engine::Button& button);

}  // namespace rg::ui
