/*
 * Shows a stage's best wave as a filled bar with two reward chests, and leads a chest tap to the
 * payout or to the preview. Init copies the stage's record and collected flags from the save into
 * members; chest pictures, shaking and taps all work from those copies, so a payout becomes
 * visible only when Init runs again. The pointer at a soldier the player does not own yet is
 * worked out from the save itself, also during Init. Update animates chests and pointers each
 * frame from that state, and Build creates the parts and links them through `tuning`.
 */
#include "progression/screens/WaveRecordUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/StageRecordRewardDataSO.h"
#include "config/Texts.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardManager.h"
#include "progression/screens/GainItemsUI.h"
#include "progression/screens/RecordRewardsUI.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

constexpr const char* kShakeFlag = "isShake";
// Update compares the animator's current clip with this name, so Build has to register the clip
// under the same one.
constexpr const char* kShakeClip = "Shake";

// The bar's layout, in canvas units from its left edge.
constexpr engine::Vec2 kSize{640, 140};
constexpr float kTrackLeft = 30.0f;
constexpr float kTrackWidth = 500.0f;
constexpr float kTrackY = -30.0f;  // from the bar's middle
constexpr engine::Vec2 kChestSize{104, 88};
// The pointer over a chest: a bobbing arrow and the new soldier's portrait beside it.
constexpr engine::Vec2 kArrowSize{46, 56};
constexpr float kPortrait = 76.0f;
constexpr float kBobUnits = 7.0f;
constexpr float kBobSeconds = 0.8f;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A chest's rocking during the first part of its shake clip, in degrees.
float ShakeAngle(float seconds) {
    // The rocking takes 0.6 s of the 1.4 s clip; the chest stands still for the other 0.8 s before
    // the clip comes round again.
    constexpr float kRock = 0.6f;
    if (seconds >= kRock) return 0.0f;
    const float fade = 1.0f - seconds / kRock;
    // Five swings a second give three full swings in 0.6 s, while the reach shrinks linearly from
    // 11 degrees to 0. At 0.05 s the sine is at its peak and the fade is about 0.92, so the chest
    // leans about 10 degrees.
    return 11.0f * std::sin(seconds * 6.2831853f * 5.0f) * fade;
}

}  // namespace

void WaveRecordUI::Start() {
    if (engine::Button* b = tuning.halfBtn.Get())
        buttons_ += b->onClick.Subscribe([this] { OnClickHalfBtn(); });
    if (engine::Button* b = tuning.finishBtn.Get())
        buttons_ += b->onClick.Subscribe([this] { OnClickFinishBtn(); });
}

void WaveRecordUI::Init(int index) {
    // An open preview belongs to the stage shown before, so it is closed before the stage changes.
    if (rg::RecordRewardsUI* preview = tuning.RecordRewardsUI.Get()) preview->Hide();
    stageIndex = index;
    halfRecord = HalfRecordOf(index);
    finishRecord = FinishRecordOf(index);

    const GameSaveData* save = ScreenServices::Get().SaveData();
    // Cleared before the lookup, so a stage with no entry, or a missing save, shows 0 and unopened
    // chests and not the values of the previous stage.
    highestRecord = 0;
    halfRewardGot = finishRewardGot = false;
    if (save) {
        if (auto it = save->stageHighestRecordDict.find(index); it != save->stageHighestRecordDict.end())
            highestRecord = it->second;
        halfRewardGot = Contains(save->halfRewardGotStageIndexList, index);
        finishRewardGot = Contains(save->finishRewardGotStageIndexList, index);
    }

    if (engine::Text* t = tuning.highestRecordText.Get()) t->text = Tr("record.highest", highestRecord);
    // Both counts are cast to float because integer division would give 0 below the finish count.
    // A record of 7 against 20 fills 0.35 of the bar; 23 against 20 is clamped to a full one.
    if (engine::Image* s = tuning.slider.Get())
        s->SetFillAmount(
            std::clamp(static_cast<float>(highestRecord) / static_cast<float>(finishRecord), 0.0f, 1.0f));
    if (engine::Text* t = tuning.halfText.Get()) t->text = fmt::format("{}", halfRecord);
    if (engine::Text* t = tuning.finishText.Get()) t->text = fmt::format("{}", finishRecord);
    // Drawing comes last because DrawChest and DrawPointer read the stage index, counts and flags
    // set above.
    DrawChest(true);
    DrawChest(false);
    DrawPointer(true);
    DrawPointer(false);
}

// Returns the id of the first army card in the chest's list that the player does not own, or 0 for
// none. A chest the shop would refuse to open yields 0 too, so the pointer appears only over one
// that can be opened now. The check also has to refuse a null record, since `record` is used
// afterwards without a test.
int WaveRecordUI::NewSoldierIn(const GameSaveData* record, const StageRecordRewardDataSO* dataSO,
                               const std::function<bool(int id)>& isArmyCard, int stageIndex, bool isHalf) {
    if (!dataSO || !isArmyCard || Shop::CheckChest(record, stageIndex, isHalf) != Shop::Refusal::None)
        return 0;
    const StageRewardItem* item = dataSO->Find(stageIndex);
    if (!item) return 0;
    for (const Coord& reward : isHalf ? item->halfRecordRewardList : item->finishRecordRewardList) {
        // In a reward pair x carries the item id and y the amount; entries with no amount or that
        // are not army cards are passed over.
        const int id = static_cast<int>(reward.x);
        if (reward.y <= 0 || !isArmyCard(id)) continue;
        // No entry, an empty entry and level 0 all count as not owned. If the list holds cards 3
        // and 5, with 3 at level 2 and 5 absent from the record, the result is 5.
        const auto card = record->armyLevelDict.find(id);
        if (card == record->armyLevelDict.end() || !card->second || card->second->GetCurrentLevel() == 0)
            return id;
    }
    return 0;
}

// Keeps the found id for ConsoleState even when there is no pointer object to draw.
void WaveRecordUI::DrawPointer(bool isHalf) {
    const int card =
        NewSoldierIn(ScreenServices::Get().SaveData(), tuning.dataSO, tuning.isArmyCard, stageIndex, isHalf);
    (isHalf ? halfNewSoldier : finishNewSoldier) = card;
    engine::GameObject* pointer = (isHalf ? tuning.halfPointer : tuning.finishPointer).Get();
    if (!pointer) return;
    pointer->SetActive(card != 0);
    if (card == 0) return;
    if (engine::Image* portrait = (isHalf ? tuning.halfPointerCard : tuning.finishPointerCard).Get()) {
        const ArmyCardManager* cards = ArmyCardManager::Instance();
        // Without a card manager, or without a sprite name for the card, the portrait falls back
        // to the generic card picture.
        const std::string icon = cards ? cards->GetCharacterSpriteByID(card) : std::string();
        portrait->artId = icon.empty() ? "reward_card" : icon;
    }
}

void WaveRecordUI::DrawChest(bool isHalf) {
    const bool got = isHalf ? halfRewardGot : finishRewardGot;
    engine::Image* image = (isHalf ? tuning.halfImage : tuning.finishImage).Get();
    engine::Button* button = (isHalf ? tuning.halfBtn : tuning.finishBtn).Get();
    engine::Animator* anim = (isHalf ? tuning.chestHalfAnim : tuning.chestFinishAnim).Get();
    if (image) image->artId = got ? tuning.openSprite : tuning.closeSprite;
    // A collected chest is done with: open, quiet and no longer tappable.
    if (button) button->SetInteractable(!got);
    if (anim) anim->SetBool(kShakeFlag, ShouldShake(isHalf));
}

// Reaching the count exactly is enough: for a count of 10, a record of 10 shakes and 9 does not.
// OnClickChest tests the opposite condition, so the two must change together or a shaking chest
// would open the preview and not the payout.
bool WaveRecordUI::ShouldShake(bool isHalf) const {
    const bool got = isHalf ? halfRewardGot : finishRewardGot;
    return !got && highestRecord >= (isHalf ? halfRecord : finishRecord);
}

void WaveRecordUI::OnClickHalfBtn() { OnClickChest(true); }
void WaveRecordUI::OnClickFinishBtn() { OnClickChest(false); }

void WaveRecordUI::OnClickChest(bool isHalf) {
    ScreenServices::Get().PlayBtnClick();
    const bool got = isHalf ? halfRewardGot : finishRewardGot;
    if (got || highestRecord < (isHalf ? halfRecord : finishRecord)) {
        ShowRecordRewardsUI(isHalf);
        return;
    }
    // The chest's collected flag is not touched here; it changes when Init next reads the save.
    GainItemsUI* panel = tuning.gainItemsUI.Get();
    if (!panel) {
        engine::Log::Error("wave record: no reward panel, the chest of stage {} stays closed", stageIndex);
        return;
    }
    panel->Show();
    panel->GainRecordReward(isHalf, stageIndex);
}

void WaveRecordUI::ShowRecordRewardsUI(bool isHalf) {
    rg::RecordRewardsUI* preview = tuning.RecordRewardsUI.Get();
    if (!preview) return;
    preview->Show();
    engine::RectTransform* at = (isHalf ? tuning.halfPoint : tuning.finishPoint).Get();
    auto* rect = preview->gameObject().GetComponent<engine::RectTransform>();
    // Copying the anchored position puts the preview on the point only while both have the same
    // parent and anchors; Build creates both under the record's root.
    if (at && rect) rect->anchoredPosition = at->anchoredPosition;
    preview->ShowInfo(isHalf, stageIndex);
}

void WaveRecordUI::Update() {
    // The pointers bob on real time, so a paused menu still points.
    pointerSeconds = std::fmod(pointerSeconds + engine::Time::unscaledDeltaTime, kBobSeconds);
    // The arrow is 7 units up at 0.2 s, back in the middle at 0.4 s and 7 units down at 0.6 s.
    const float bob = kBobUnits * std::sin(pointerSeconds / kBobSeconds * 6.2831853f);
    for (bool isHalf : {true, false}) {
        engine::GameObject* pointer = (isHalf ? tuning.halfPointer : tuning.finishPointer).Get();
        // Found by the name Build gives it. Only this child moves, so the portrait beside it stays
        // still.
        engine::GameObject* arrow = pointer ? pointer->FindChild("Arrow") : nullptr;
        if (auto* rect = arrow ? arrow->GetComponent<engine::RectTransform>() : nullptr)
            rect->anchoredPosition.y = bob;
    }
    for (bool isHalf : {true, false}) {
        engine::Animator* anim = (isHalf ? tuning.chestHalfAnim : tuning.chestFinishAnim).Get();
        engine::Image* image = (isHalf ? tuning.halfImage : tuning.finishImage).Get();
        if (!anim || !image) continue;
        // Written only when it differs from what the chest's state asks for.
        if (anim->GetBool(kShakeFlag) != ShouldShake(isHalf)) anim->SetBool(kShakeFlag, ShouldShake(isHalf));
        const bool shaking = anim->currentClipName() == kShakeClip;
        // Outside the shake clip the angle is set to 0, so a chest whose shaking stops in mid
        // swing does not stay tilted.
        image->gameObject().transform().localRotation = shaking ? ShakeAngle(anim->clipTime()) : 0.0f;
    }
}

nlohmann::json WaveRecordUI::ConsoleState() const {
    auto chest = [this](bool isHalf) {
        // Reports the animator's own flag and not ShouldShake, so the console shows what the
        // animation is really set to.
        const engine::Animator* anim = (isHalf ? tuning.chestHalfAnim : tuning.chestFinishAnim).Get();
        return nlohmann::json{{"count", isHalf ? halfRecord : finishRecord},
                              {"collected", isHalf ? halfRewardGot : finishRewardGot},
                              {"shaking", anim && anim->GetBool(kShakeFlag)}};
    };
    // Null means the preview is closed; an open preview gives an array of id and amount pairs,
    // even if it is empty.
    nlohmann::json preview = nullptr;
    if (const rg::RecordRewardsUI* p = tuning.RecordRewardsUI.Get(); p && p->IsShown()) {
        preview = nlohmann::json::array();
        for (const RewardPair& item : p->Shown()) preview.push_back({item.x, item.y});
    }
    // Id 0 stands for no new soldier and is reported as null.
    auto card = [](int id) { return id ? nlohmann::json(id) : nlohmann::json(nullptr); };
    return {{"stageIndex", stageIndex},
            {"highest", highestRecord},
            {"half", chest(true)},
            {"finish", chest(false)},
            {"newSoldier", {{"half", card(halfNewSoldier)}, {"finish", card(finishNewSoldier)}}},
            {"preview", preview}};
}

WaveRecordUI* WaveRecordUI::Build(engine::GameObject* parent, const RewardArtLookup& art) {
    using namespace ui;
    // Anchored to the parent's top: half the height of 140 plus 4 puts the centre 74 units down,
    // which leaves a gap of 4 above the bar.
    engine::GameObject* root =
        AddNode(parent, "WaveRecordUI", Box{{0.5f, 1.0f}, {0, -kSize.y * 0.5f - 4}, kSize});
    if (!root) return nullptr;
    engine::Image* back = AddImage(root, "Back", "", Centered(kSize), Color::Hex(0x1E2233, 150));
    back->cornerRadius = 26.0f;
    back->raycastTarget = false;

    engine::Text* record = AddLabel(root, "highestRecordText", "", kSmallFont,
                                    Box{{0.0f, 1.0f}, {kTrackLeft, -34}, {260, 44}, {0.0f, 0.5f}},
                                    /*onPanel=*/false, engine::TextAnchor::MiddleLeft);
    record->bold = true;

    // The bar: a dark track and a gold fill over it, cut exactly by the fill amount.
    const Box track{{0.0f, 0.5f}, {kTrackLeft, kTrackY}, {kTrackWidth, 26}, {0.0f, 0.5f}};
    AddImage(root, "Track", "", track, Color::Hex(0x0E1120, 220))->cornerRadius = 13.0f;
    // Uses the same box as the track, so the fill lies exactly over it.
    engine::Image* fill = AddImage(root, "slider", "", track, Color::Hex(0xF2C230));
    fill->cornerRadius = 13.0f;
    fill->raycastTarget = false;

    // Added before the chests are built, because they take their closed picture from its `tuning`.
    auto* ui = root->AddComponent<WaveRecordUI>();
    ui->tuning.highestRecordText = record;
    ui->tuning.slider = fill;

    // The chests sit on the bar: the half chest at its middle, the finish chest at its end.
    for (bool isHalf : {true, false}) {
        // Gives 280 for the half chest and 550 for the finish chest, whose centre is 20 units past
        // the bar's end at 530.
        const float x = kTrackLeft + (isHalf ? kTrackWidth * 0.5f : kTrackWidth + 20.0f);
        const char* name = isHalf ? "halfBtn" : "finishBtn";
        engine::Button* chest =
            AddIconButton(root, name, ui->tuning.closeSprite,
                          Box{{0.0f, 0.5f}, {x, kTrackY - kChestSize.y * 0.42f}, kChestSize, {0.5f, 0.0f}});
        // A collected chest is made non-interactable, and this near-white tint keeps its open
        // picture from looking greyed out.
        chest->disabledTint = engine::Color{235, 235, 235, 255};
        auto* face = chest->gameObject().GetComponent<engine::Image>();
        face->preserveAspect = true;
        face->aspectRatio = kChestSize.x / kChestSize.y;
        auto* anim = chest->gameObject().AddComponent<engine::Animator>();
        // The shaking runs on real time, as the pointers do in Update, so it goes on in a paused
        // menu.
        anim->useUnscaledTime = true;
        anim->AddClip("Idle", 1.0f);
        anim->AddClip(kShakeClip, kShakeSeconds);
        anim->AddBool(kShakeFlag);
        // The flag alone moves the animator between the clips, in both directions, so setting it
        // in DrawChest or Update is all that starts or stops the shaking.
        anim->AddBoolTransition("Idle", kShakeClip, kShakeFlag, true);
        anim->AddBoolTransition(kShakeClip, "Idle", kShakeFlag, false);

        engine::Image* badge = AddImage(&chest->gameObject(), "CountBadge", "",
                                        Box{{1.0f, 0.0f}, {-8, 8}, {50, 32}}, Color::Hex(0x2F5D8C));
        badge->cornerRadius = 16.0f;
        badge->raycastTarget = false;
        engine::Text* count = AddLabel(&badge->gameObject(), isHalf ? "halfText" : "finishText", "",
                                       kSmallFont - 6, Centered({50, 32}), /*onPanel=*/false);
        count->bold = true;

        // Where the preview opens: under the chest, kept inside the screen.
        const float previewX = std::min(x, kSize.x - rg::RecordRewardsUI::kWidth * 0.5f);
        engine::GameObject* point = AddNode(root, isHalf ? "halfPoint" : "finishPoint",
                                            Box{{0.0f, 0.5f}, {previewX, kTrackY - 44}, {10, 10}});
        auto* pointRect = point->GetComponent<engine::RectTransform>();

        // The pointer: the arrow over the chest's lid, the portrait on its left.
        const float lid = kTrackY - kChestSize.y * 0.42f + kChestSize.y;
        engine::GameObject* pointer = AddNode(root, isHalf ? "halfPointer" : "finishPointer",
                                              Box{{0.0f, 0.5f}, {x, lid + kArrowSize.y * 0.5f}, {1, 1}});
        AddImage(pointer, "Arrow", "ui_pointer_arrow", Centered(kArrowSize))->raycastTarget = false;
        // The ring's centre lies 84 units to the left and the ring is 84 wide, so its right edge
        // is at -42, clear of the arrow that starts at -23.
        engine::Image* ring =
            AddImage(pointer, "PortraitRing", "",
                     Centered({kPortrait + 8, kPortrait + 8}, {-kArrowSize.x - kPortrait * 0.5f, 0}),
                     Color::Hex(0xFFC93C));
        // A radius of half the side makes the square a circle; ring, disc and portrait nest at 84,
        // 76 and 70 units, which leaves an even rim.
        ring->cornerRadius = (kPortrait + 8) * 0.5f;
        ring->raycastTarget = false;
        engine::Image* disc =
            AddImage(&ring->gameObject(), "Disc", "", Centered({kPortrait, kPortrait}), Color::Hex(0x2F5D8C));
        disc->cornerRadius = kPortrait * 0.5f;
        disc->raycastTarget = false;
        engine::Image* portrait =
            AddImage(&disc->gameObject(), "Card", "reward_card", Centered({kPortrait - 6, kPortrait - 6}));
        portrait->raycastTarget = false;
        // Hidden until Init finds a new soldier in this chest.
        pointer->SetActive(false);
        // The parts go into separate half and finish handles, which the drawing and click methods
        // pick between by the same `isHalf` flag.
        if (isHalf) {
            ui->tuning.halfPointer = pointer;
            ui->tuning.halfPointerCard = portrait;
        } else {
            ui->tuning.finishPointer = pointer;
            ui->tuning.finishPointerCard = portrait;
        }
        if (isHalf) {
            ui->tuning.halfBtn = chest;
            ui->tuning.halfImage = face;
            ui->tuning.chestHalfAnim = anim;
            ui->tuning.halfText = count;
            ui->tuning.halfPoint = pointRect;
        } else {
            ui->tuning.finishBtn = chest;
            ui->tuning.finishImage = face;
            ui->tuning.chestFinishAnim = anim;
            ui->tuning.finishText = count;
            ui->tuning.finishPoint = pointRect;
        }
    }

    rg::RecordRewardsUI* preview = rg::RecordRewardsUI::Build(root, art);
    // If no preview could be built, the handle stays empty and ShowRecordRewardsUI returns without
    // doing anything.
    if (preview) preview->waveRecordUI = ui;
    ui->tuning.RecordRewardsUI = preview;
    return ui;
}

}  // namespace rg
