// The lane's road picture: it covers its band from end to end at every length the stage may
// give it, ends square, and stays in the band (a little verge and grass may spill over the
// edges above and below, never far enough to reach the board or the level bar).

#include <gtest/gtest.h>

#include <algorithm>

#include "art/LaneArt.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg {
namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Vec2;

DrawList Draw(Vec2 size) {
    DrawList list;
    ArtContext context;
    context.size = size;
    context.pixelsPerUnit = 40.0f;
    EXPECT_TRUE(engine::ArtRegistry::Draw("lane_path", list, context));
    return list;
}

TEST(LaneArtTest, RoadStaysInItsBandAtEveryLength) {
    art::RegisterLaneArt();
    for (const Vec2 size : {Vec2{16.5f, 1.1f}, Vec2{2.0f, 1.1f}, Vec2{30.0f, 0.6f}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        const DrawList list = Draw(size);
        ASSERT_GT(list.triangleCount(), 20u);
        float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
        for (const engine::DrawVertex& v : list.vertices()) {
            top = std::max(top, v.y);
            bottom = std::min(bottom, v.y);
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
        // A little verge and grass over the edges above and below; square ends.
        const float spill = size.y * 0.35f, edge = 1e-3f;
        EXPECT_LE(top, size.y * 0.5f + spill);
        EXPECT_GE(bottom, -size.y * 0.5f - spill);
        EXPECT_NEAR(left, -size.x * 0.5f, edge);
        EXPECT_NEAR(right, size.x * 0.5f, edge);
    }
}

}  // namespace
}  // namespace rg
