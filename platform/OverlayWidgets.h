#pragma once
// Small builders shared by the platform's own overlays (the rewarded video, the advertisement
// placeholders, the toast and the login dialog): a root canvas above the game's canvases and
// the plain pieces these overlays are made of. Each returns the object it made; the caller
// owns nothing more than with any scene object.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
class World;
}  // namespace engine

namespace rg::OverlayWidgets {

// The canvas sorting order of platform overlays: above the game's screens and modal panels.
inline constexpr int kOverlaySortingOrder = 1000;

// A new root object in the scene of `owner` (a long-lived scene, so a change of the content
// scene does not take the overlay with it).
engine::GameObject* MakeRootBeside(engine::GameObject& owner, const std::string& name);
// Adds a canvas (letterboxed, drawn above the game) to a root object.
void MakeCanvas(engine::GameObject& root, int sortingOrder = kOverlaySortingOrder);
// A flat, optionally rounded, rectangle.
engine::Image* MakePanel(engine::GameObject& parent, const std::string& name, engine::Color color,
                         float cornerRadius = 0.0f);
// A label filling its object, centred.
engine::Text* MakeLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                        float fontSize, engine::Color color = {255, 255, 255, 255});
// A rounded button with a centred label; place it through its RectTransform.
engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                           engine::Color color, float fontSize = 30.0f);

}  // namespace rg::OverlayWidgets
