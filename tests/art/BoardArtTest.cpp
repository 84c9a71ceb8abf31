// The well as the board shows it: its water shaded and lined in one layer looks the same as the
// plain water under a shaded, lined frame did, and the frame itself leaves its middle clear, so
// that the cached frame costs no pixels over the cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "art/BoardArt.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg {
namespace {

using engine::ArtContext;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr float kPpu = 24.0f;
constexpr int kW = 300, kH = 480;

// A list that draws local units (y up) at kPpu pixels each around the middle of a kW x kH image.
DrawList Canvas() {
    DrawList list;
    list.Translate({kW * 0.5f, kH * 0.5f});
    list.Scale({kPpu, -kPpu});
    return list;
}

void DrawArt(DrawList& list, const char* id, Vec2 size) {
    ArtContext context;
    context.size = size;
    context.pixelsPerUnit = kPpu;
    context.time = 1.3f;
    ASSERT_TRUE(engine::ArtRegistry::Draw(id, list, context));
}

std::vector<std::uint8_t> Pixels(const DrawList& list) {
    std::vector<std::uint8_t> rgba;
    engine::RasterizeDrawList(list, 0, 0, kW, kH, rgba);
    return rgba;
}

TEST(BoardArtTest, TheWellsWaterLooksAsTheFramesShadeOverWaterDidAndTheFrameIsClearInside) {
    art::RegisterBoardArt();
    const Vec2 water{10.5f, 18.0f};
    // As the board was drawn before: the plain water, and over it the well's shade and cell
    // lines across the ten by eighteen cells.
    DrawList before = Canvas();
    DrawArt(before, "bg_water", water);
    const Rect cells{-5.0f, -9.0f, 10.0f, 18.0f};
    before.AddRect(cells, Color::Hex(0x0B2A4A, 55));
    for (int i = 1; i < 10; ++i)
        before.AddLine({cells.x + i, cells.y}, {cells.x + i, cells.y + cells.h}, 0.035f,
                       Color::Hex(0xFFFFFF, 26));
    for (int j = 1; j < 18; ++j)
        before.AddLine({cells.x, cells.y + j}, {cells.x + cells.w, cells.y + j}, 0.035f,
                       Color::Hex(0xFFFFFF, 26));
    DrawList after = Canvas();
    DrawArt(after, "bg_board_water", water);
    const auto a = Pixels(before), b = Pixels(after);
    // Over the cells (the frame's rim covers the rest) every channel within 2 of what it was.
    int worst = 0;
    const int x0 = static_cast<int>(kW * 0.5f + cells.x * kPpu) + 1,
              x1 = static_cast<int>(kW * 0.5f - cells.x * kPpu) - 1;
    const int y0 = static_cast<int>(kH * 0.5f + cells.y * kPpu) + 1,
              y1 = static_cast<int>(kH * 0.5f - cells.y * kPpu) - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int k = 0; k < 4; ++k) {
                const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4 + k;
                worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            }
    EXPECT_LE(worst, 2) << "the well's water no longer looks as it did";

    // The frame: its rim and lip only; nothing inside the cells' rectangle a little in.
    DrawList frame = Canvas();
    DrawArt(frame, "board_frame", {10.6f, 18.6f});
    const auto f = Pixels(frame);
    int shown = 0;
    const int in = static_cast<int>(0.2f * kPpu);
    for (int y = y0 + in; y < y1 - in; ++y)
        for (int x = x0 + in; x < x1 - in; ++x)
            shown += f[(static_cast<std::size_t>(y) * kW + x) * 4 + 3] != 0;
    EXPECT_EQ(shown, 0) << "the frame paints over the cells";
    int rim = 0;
    for (int y = 0; y < kH; ++y) rim += f[(static_cast<std::size_t>(y) * kW + x0 - 3) * 4 + 3] == 255;
    EXPECT_GT(rim, 400) << "the rim down the left side";
}

}  // namespace
}  // namespace rg
