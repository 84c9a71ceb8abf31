#pragma once
// One reward item on a reward list: its picture, its amount and, for army-card fragments, the
// fragment mark. Reward panels (the result panel, the gain-items panel, the chest preview)
// make slots under their grids and fill them with SetInfo; the panel's scene owns them.
//
// Item identifiers: 2001 gold, 2002 player experience, 2003 stamina; anything else is an army
// card (the first card is 1001) whose fragments the amount counts. Identifiers up to 1500 keep
// the fragment mark.

#include <functional>
#include <string>

#include "common/Defines.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace rg {

// One reward item: x the identifier, y the amount. Reward lists elsewhere are lists of board
// coordinates used as such pairs; the panels accept any list whose items have `x` and `y`.
struct RewardPair {
    int x = 0;
    int y = 0;
    bool operator==(const RewardPair&) const = default;
};

// The picture (art id) of an item identifier; empty when it has none.
using RewardArtLookup = std::function<std::string(int id)>;

class RewardSlot : public View {
public:
    static constexpr int kGoldId = Defines::GoldRewardId;
    static constexpr int kPlayerExpId = Defines::PlayerExpRewardId;
    static constexpr int kStaminaId = Defines::TiLiRewardId;

    int id = 0;
    engine::Handle<engine::GameObject> puzzle;
    engine::Handle<engine::Image> MainImage;
    engine::Handle<engine::Text> acountText;
    // The reward pictures; when unset (or silent for an id) the built-in pictures are used.
    RewardArtLookup spriteData;

    void SetInfo(int id, int acount);

    // The built-in picture of an item identifier.
    static std::string DefaultRewardArt(int id);
    // Makes an empty slot under `parent` (a reward grid), named `name`.
    static RewardSlot* Build(engine::GameObject* parent, const std::string& name = "RewardSlot");
};

}  // namespace rg
