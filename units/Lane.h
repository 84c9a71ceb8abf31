#pragma once
// The battle lane's ground line: the height that released soldiers land on and that enemies,
// the base tower, its guards and the archers stand on, in world units (the lane lies in the
// grass under the board). One home for it, read by the army and the enemies alike.

namespace rg::Lane {

inline constexpr float GroundY = -3.3f;

}  // namespace rg::Lane
