/*
 * Creates the scene objects of a board: water and frame sprites, the danger zone, the controller
 * and its effects. Everything is placed in cell coordinates, and the sorting orders put the water
 * behind the frame and the frame behind the danger zone. The controller is made before the effects
 * because SetBoard needs it.
 */
#include "board/BoardSetup.h"

#include "board/BoardDefines.h"
#include "board/BoardEffects.h"
#include "board/DangerZone.h"
#include "board/TetrisSpawner.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

namespace {

// Cells are centred on whole numbers, hence the minus one: ten columns have centres 0 to 9, and
// their middle is 4.5, not 5.
constexpr float kMidX = (BoardDefines::ColCount - 1) * 0.5f;
constexpr float kMidY = (BoardDefines::RowCount - 1) * 0.5f;

engine::GameObject* SpriteObject(engine::World& world, const char* name, const char* art, engine::Vec2 at,
                                 engine::Vec2 size, int order) {
    engine::GameObject* o = world.CreateObject(name);
    o->transform().localPosition = at;
    o->AddComponent<engine::SpriteRenderer>(art, size)->sortingOrder = order;
    return o;
}

}  // namespace

TetrisSpawner* BuildBoard(engine::World& world, const BoardSetupOptions& options) {
    const engine::Vec2 boardSize{static_cast<float>(BoardDefines::ColCount),
                                 static_cast<float>(BoardDefines::RowCount)};
    if (options.water)
        SpriteObject(world, "BoardWater", "bg_board_water", {kMidX, kMidY}, {boardSize.x + 0.5f, boardSize.y},
                     -100);
    // The well's frame is a little larger than the cells so that its rim lies outside them.
    SpriteObject(world, "BoardFrame", "board_frame", {kMidX, kMidY}, {boardSize.x + 0.6f, boardSize.y + 0.6f},
                 -50);

    // The danger zone covers rows DangerRow ... RowCount - 1.
    const float dangerRows = static_cast<float>(BoardDefines::RowCount - BoardDefines::DangerRow);
    // DangerRow - 0.5 is the lower edge of the zone, and half its height is added to reach the
    // centre. With 18 rows, DangerRow is 13 and the zone 5 rows high, so the centre is 12.5 + 2.5
    // = 15.
    engine::GameObject* danger = SpriteObject(world, "DangerZone", "board_danger",
                                              {kMidX, BoardDefines::DangerRow - 0.5f + dangerRows * 0.5f},
                                              {boardSize.x, dangerRows}, 5);
    danger->GetComponent<engine::SpriteRenderer>()->fill = 0.0f;
    danger->AddComponent<DangerZone>();

    engine::GameObject* boardObject = world.CreateObject("Board");
    boardObject->transform().localPosition = options.spawnCell;
    auto* board = boardObject->AddComponent<TetrisSpawner>();

    engine::GameObject* effectsObject = world.CreateObject("BoardEffects");
    effectsObject->AddComponent<BoardEffects>()->SetBoard(board);
    return board;
}

}  // namespace rg
