#pragma once
// The analytics events of the game. Each report does nothing unless the game runs as a
// mini-game (platform `WX` with a host); there it hands the event and its record, as a JSON
// object with its keys in the order below, to the host. Called on the main thread by the
// game manager (start, app hidden) and the ad manager (a rewarded video closing).
//
//   "game_start"                       StageData, both 0
//   "stage_index_by_hide_miniprogram"  StageData
//   "watch_ad"                         AdReportData

#include <nlohmann/json.hpp>
#include <string>

#include "platform/PlatformType.h"

namespace rg {

struct StageData {
    int curcurrent_stage_index = 0;  // the stage loaded last
    int highest_stage_index = 0;     // the save record's highest stage reached
    nlohmann::ordered_json ToJson() const;
};

struct AdReportData {
    int isfinished = 0;  // 1 when watched to the end
    int adtype = 0;      // the AdType number
    int curcurrent_stage_index = 0;
    int highest_stage_index = 0;
    nlohmann::ordered_json ToJson() const;
};

class WXReport {
public:
    WXReport() = delete;

    static void ReportEnterGame();
    static void ReportStageInfoByHideMiniProgram(int currentStageIndex, int highestStageIndex);
    static void ReportWatchAd(AdType type, bool isFinished, int currentStageIndex, int highestStageIndex);

private:
    static void Send(const std::string& eventName, const nlohmann::ordered_json& record);
};

}  // namespace rg
