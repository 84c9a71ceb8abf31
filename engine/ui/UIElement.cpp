/*
 * Finds an element's canvas and multiplies colours by its tint.
 */
#include "engine/ui/UIElement.h"

#include "engine/ui/Canvas.h"

namespace engine {

Canvas* UIElement::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color UIElement::Tinted(Color c) const {
    // Adding 127 rounds to nearest: 200 and 200 give 40127 / 255 = 157.
    auto m = [](std::uint8_t u, std::uint8_t v) { return static_cast<std::uint8_t>((u * v + 127) / 255); };
    return {m(c.r, tint.r), m(c.g, tint.g), m(c.b, tint.b), m(c.a, tint.a)};
}

}  // namespace engine
