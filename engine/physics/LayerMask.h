#pragma once
// Named collision layers. Every world has a table of 32 layers (0 is "Default"; the game names
// the rest while it builds its scenes, through `Physics2D::DefineLayer`). `GameObject::layer` is
// an index into that table, and a mask is a 32-bit set of layers, bit i standing for layer i.
// `LayerMask` is that mask as a value, plus static look-ups into the table of the current world
// (`World::Current()`); with no world alive they report an error and return "not found".

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int Everything = -1;  // every bit set
    static constexpr int Nothing = 0;

    int value = Nothing;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}  // NOLINT: a mask is an int, like the field it replaces
    constexpr operator int() const { return value; }

    // True when layer `layer` (0..31) is in the mask; false for layers out of range.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" when it is unnamed or out of range.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are reported and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
