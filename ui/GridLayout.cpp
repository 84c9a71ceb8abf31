/*
 * Gathers the active children that have a RectTransform and places them row by row from the
 * container's top middle.
 */
#include "ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rg {

void GridLayout::Arrange() {
    std::vector<engine::RectTransform*> cells;
    for (engine::GameObject* child : gameObject().children())
        if (child->activeSelf() && !child->IsBeingDestroyed())
            if (auto* rt = child->GetComponent<engine::RectTransform>()) cells.push_back(rt);
    // Keeps the division and remainder below off zero when columns is 0 or less.
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // A short last row is centred on its own: with 4 columns, a fifth cell gets inRow 1 and x
        // 0.
        const int inRow = std::min(perRow, count - row * perRow);
        const int col = i % perRow;
        const float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
        const float x = -rowWidth * 0.5f + cellSize.x * 0.5f + col * (cellSize.x + spacing.x);
        const float y = -cellSize.y * 0.5f - row * (cellSize.y + spacing.y);
        cells[static_cast<std::size_t>(i)]->Place({0.5f, 1.0f}, {x, y}, cellSize);
    }
}

}  // namespace rg
