/*
 * Turns game moments into named events with a JSON record. Each public report fills a plain
 * struct, ToJson lays out its keys, and Send passes the dumped text to the mini-game host.
 */
#include "platform/WXReport.h"

#include "platform/PlatFormModule.h"

namespace rg {

nlohmann::ordered_json StageData::ToJson() const {
    // ordered_json writes keys in the order they are assigned, so reordering these lines changes
    // the text sent.
    nlohmann::ordered_json j;
    j["curcurrent_stage_index"] = curcurrent_stage_index;
    j["highest_stage_index"] = highest_stage_index;
    return j;
}

nlohmann::ordered_json AdReportData::ToJson() const {
    nlohmann::ordered_json j;
    j["isfinished"] = isfinished;
    j["adtype"] = adtype;
    j["curcurrent_stage_index"] = curcurrent_stage_index;
    j["highest_stage_index"] = highest_stage_index;
    return j;
}

void WXReport::Send(const std::string& eventName, const nlohmann::ordered_json& record) {
    // With no host the event is dropped, not queued.
    if (MiniGameHost* host = PlatFormModule::MiniGame()) host->ReportEvent(eventName, record.dump());
}

void WXReport::ReportEnterGame() { Send("game_start", StageData{0, 0}.ToJson()); }

void WXReport::ReportStageInfoByHideMiniProgram(int currentStageIndex, int highestStageIndex) {
    Send("stage_index_by_hide_miniprogram", StageData{currentStageIndex, highestStageIndex}.ToJson());
}

void WXReport::ReportWatchAd(AdType type, bool isFinished, int currentStageIndex, int highestStageIndex) {
    // The flag goes out as the number 1 or 0 and the ad type as its enum number, so renumbering
    // AdType changes the reported data.
    Send("watch_ad",
         AdReportData{isFinished ? 1 : 0, static_cast<int>(type), currentStageIndex, highestStageIndex}
             .ToJson());
}

}  // namespace rg
