#pragma once
// The stage-record chests: for each stage the reward items paid for reaching half of its waves
// and for finishing it. A reward item is a `Coord` used as a pair: `x` the reward id (2001 gold,
// 2002 player experience, 2003 stamina, any other an army card whose fragments `y` counts) and
// `y` the amount. Every list holds at least two items, since the chest preview shows the first
// two. Owned by `GameData`; the wave-record screens and the reward panel read it.

#include <vector>

#include "common/Coord.h"

namespace rg {

struct StageRewardItem {
    int stageIndex = 0;
    std::vector<Coord> halfRecordRewardList;
    std::vector<Coord> finishRecordRewardList;
};

struct StageRecordRewardDataSO {
    std::vector<StageRewardItem> StageRewardItemList;

    // The item of `stageIndex`, or null.
    const StageRewardItem* Find(int stageIndex) const {
        for (const StageRewardItem& item : StageRewardItemList)
            if (item.stageIndex == stageIndex) return &item;
        return nullptr;
    }
};

}  // namespace rg
