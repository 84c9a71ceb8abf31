/*
 * Finds a reward's picture by a linear scan, where the first of duplicate ids wins, and assigns it
 * to an image.
 */
#include "config/RewardImageDataSO.h"

#include "engine/ui/Image.h"

namespace rg {

const std::string* RewardImageDataSO::SpriteOf(int id) const {
    for (const IDBindingSprite& s : rewardSpriteList)
        if (s.ID == id) return &s.sprite;
    return nullptr;
}

void RewardImageDataSO::Apply(engine::Image& image, int id) const {
    if (const std::string* sprite = SpriteOf(id)) image.artId = *sprite;
}

}  // namespace rg
