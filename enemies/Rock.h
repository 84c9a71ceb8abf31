#pragma once
// Marks a rock block: a board block that the rock boss pushes in from below rather than a cell
// of a piece. It has no behaviour; the block itself (`Block::isRock`) draws and reports the rock.

#include "engine/core/Component.h"

namespace rg {

class Rock : public engine::Component {};

}  // namespace rg
