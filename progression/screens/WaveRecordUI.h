#pragma once
// The wave record of the stage chosen on the menu's battle tab: the best wave reached, a bar up
// to the finish count, and two chests, one at the half-way count and one at the finish count
// (5 and 10 for stage 1, 10 and 20 for every other stage). A chest whose count is reached and
// that was not opened yet shakes; tapping it opens the reward panel, which pays the chest's
// list once and redraws the record. Any other chest tap shows the chest's preview.
//
// Built by Build on the battle page under the stage pages; the stage selection calls Init on
// start and on every page change, the reward panel after a payout. Each chest carries an
// animator with the flag "isShake" ("Idle" and "Shake" clips); Update turns the chest's picture
// by the shake clip's time, and sets the flag again whenever the animator lost it (an animator
// starts over with cleared flags each time its page is shown).

#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "progression/Shop.h"
#include "ui/RewardSlot.h"
#include "ui/View.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace rg {

class GainItemsUI;
class RecordRewardsUI;
struct StageRecordRewardDataSO;

class WaveRecordUI : public View {
public:
    static constexpr float kShakeSeconds = 1.4f;  // one shake and its rest

    // What `Build` and the menu scene set: the record's parts, the chests' pictures, the
    // stages' chest lists (owned by the game data) and the reward panel chests open.
    struct Tuning {
        engine::Handle<engine::RectTransform> halfPoint;
        engine::Handle<engine::RectTransform> finishPoint;
        engine::Handle<rg::RecordRewardsUI> RecordRewardsUI;
        engine::Handle<engine::Text> highestRecordText;
        engine::Handle<engine::Image> slider;  // its fill is the record over the finish count
        engine::Handle<engine::Button> halfBtn;
        engine::Handle<engine::Button> finishBtn;
        engine::Handle<engine::Animator> chestHalfAnim;
        engine::Handle<engine::Animator> chestFinishAnim;
        engine::Handle<engine::Text> halfText;
        engine::Handle<engine::Text> finishText;
        engine::Handle<engine::Image> halfImage;
        engine::Handle<engine::Image> finishImage;
        std::string openSprite = "chest_open";
        std::string closeSprite = "chest_closed";
        const StageRecordRewardDataSO* dataSO = nullptr;
        engine::Handle<GainItemsUI> gainItemsUI;
    };
    Tuning tuning;

    // Shows the record of a stage.
    void Init(int stageIndex);
    void OnClickHalfBtn();
    void OnClickFinishBtn();
    // Shows the preview of a chest at its point.
    void ShowRecordRewardsUI(bool isHalf);
    // The chests' wave counts of a stage, as the shop rules them.
    static int HalfRecordOf(int stageIndex) { return Shop::ChestWaves(stageIndex, true); }
    static int FinishRecordOf(int stageIndex) { return Shop::ChestWaves(stageIndex, false); }

    // `stageIndex`, `highest`, and `half` / `finish` with `count`, `collected`, `shaking`.
    nlohmann::json ConsoleState() const;

    // Builds the record bar at the top of `parent` (the battle page), with its preview.
    static WaveRecordUI* Build(engine::GameObject* parent, const RewardArtLookup& art);

protected:
    // Listens to the chests from the first frame (the builder sets them after adding the view).
    void Start() override;
    void Update() override;

private:
    void OnClickChest(bool isHalf);
    void DrawChest(bool isHalf);
    // Whether the chest should shake: reached and not opened yet.
    bool ShouldShake(bool isHalf) const;

    engine::SubscriptionBag buttons_;
    // The record of the stage shown, as the last Init read it from the save.
    int stageIndex = 0;
    int halfRecord = 0;
    int finishRecord = 0;
    int highestRecord = 0;
    bool halfRewardGot = false;
    bool finishRewardGot = false;
};

}  // namespace rg
