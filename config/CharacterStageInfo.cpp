#include "config/CharacterStageInfo.h"

#include <algorithm>

namespace rg {

std::vector<UnitClip> UnitTemplate::DefaultClips() {
    return {{"Run", 0.6f, 12.0f, true}, {"Attack", 1.0f, 12.0f, false}, {"Die", 0.8f, 12.0f, false}};
}

// The pointer leads into `clips`, so adding clips may invalidate it; of two equal names the first
// wins.
const UnitClip* UnitTemplate::FindClip(const std::string& name) const {
    for (const UnitClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<std::string>& EnemyKindNames() {
    static const std::vector<std::string> names{"Enemy",    "Archer_Boss", "Cloud_Boss",  "FrozenWater_Boss",
                                                "Ice_Boss", "Lazer_Boss",  "Rocker_Boss", "TNT_Boss",
                                                "Wind_Boss"};
    return names;
}

bool IsBossKind(const std::string& kind) {
    const auto& names = EnemyKindNames();
    return kind != "Enemy" && std::find(names.begin(), names.end(), kind) != names.end();
}

}  // namespace rg
