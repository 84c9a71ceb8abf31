#pragma once
// The preview of a stage-record chest: a small bubble under the chest with the first two items
// its list pays. Shown by the wave record when a chest is tapped that cannot be opened (not
// reached yet, or already collected); it closes by itself after a few seconds, when tapped, and
// whenever the wave record redraws. Lives under the wave record in the menu scene, built hidden.

#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "ui/RewardSlot.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace rg {

struct StageRecordRewardDataSO;
class WaveRecordUI;

class RecordRewardsUI : public View {
public:
    static constexpr float kShowSeconds = 3.0f;  // real seconds before the bubble closes
    static constexpr float kWidth = 300.0f;      // canvas units
    static constexpr float kHeight = 196.0f;

    engine::Handle<RewardSlot> slot1;
    engine::Handle<RewardSlot> slot2;
    // The chest lists; taken from the wave record when left empty.
    const StageRecordRewardDataSO* dataSO = nullptr;
    engine::Handle<WaveRecordUI> waveRecordUI;

    // Fills the two slots from the half or finish list of a stage; a stage without rewards
    // leaves the bubble as it is.
    void ShowInfo(bool isHalf, int stageIndex);
    void Show() override;
    void Hide() override;

    // The items on show, for the console.
    const std::vector<RewardPair>& Shown() const { return shown_; }

    // Builds the bubble, hidden, under `parent` (the wave record).
    static RecordRewardsUI* Build(engine::GameObject* parent, const RewardArtLookup& art);

protected:
    void Awake() override;

private:
    engine::SequenceHandle closing_;
    std::vector<RewardPair> shown_;
    engine::Subscription tap_;
};

}  // namespace rg
