#pragma once
// The picture of every reward item identifier (2001 gold, 2002 experience, 2003 stamina, each
// army card's fragments). Owned by `GameData`; the reward slots of the result panel, the reward
// panel and the chest preview set their pictures through `Apply`.

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace rg {

struct IDBindingSprite {
    int ID = 0;
    std::string sprite;  // art id
};

struct RewardImageDataSO {
    std::vector<IDBindingSprite> rewardSpriteList;

    // The art id of the first entry with `id`, or null.
    const std::string* SpriteOf(int id) const;
    // Sets the image's picture to the sprite of `id`; an id without a picture leaves it as it is.
    void Apply(engine::Image& image, int id) const;
};

}  // namespace rg
