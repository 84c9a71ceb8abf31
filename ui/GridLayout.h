#pragma once
// Lays the active children of its object out as a grid of equal cells: rows of `columns` cells,
// each row centred, rows from the top down. Reward lists use it, so items added one by one
// line up without their creator placing them. Lives on the container object; lays out every
// LateUpdate (cheap: a handful of children), and at once through Arrange.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace rg {

class GridLayout : public engine::Component {
public:
    engine::Vec2 cellSize{128.0f, 150.0f};
    engine::Vec2 spacing{16.0f, 16.0f};
    int columns = 4;

    // Places the active children now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace rg
