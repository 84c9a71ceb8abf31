#pragma once
// One card of the army panel: the card face (`SelfBtn`, its background `bgImage`) with the
// soldier's portrait, the level badge, the fragment bar, the unlock text of a locked card, and
// four buttons that the card's states show in turn: use (put on stage), remove (take off
// stage), info and level-up (both open the detail panel), and a badge on the face's corner
// while the card can be unlocked or levelled now (the menu's badges keep it). What the card shows and what a
// tap on its face does is the current state of its state machine (see ArmyCardState.h); `Init` restarts the
// machine from the card's level and fragments each time the panel arranges its cards. A card on stage can
// wobble, while a third card waits to replace it.
//
// Owned by its object ("ArmyCardSlot_{armyID}") in the army panel; built by Build. Its button
// listeners are added when it is first shown and go with it; it listens to the two card
// selection events while it is active.

#include <memory>
#include <nlohmann/json.hpp>

#include "common/Defines.h"
#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "progression/screens/ArmyCardFace.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace rg {

class ArmyCardStateMachine;
class ArmyLevelSystem;
class ArmyPanelUI;

class ArmyCardSlot : public View {
public:
    static constexpr int kMaxOnStage = Defines::maxOnStageArmyCount;

    ArmyCardSlot();
    ~ArmyCardSlot() override;

    engine::Handle<rg::ArmyPanelUI> ArmyPanelUI;
    int armyID = 0;
    engine::Handle<engine::GameObject> levelInfoObj;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Image> levelSlider;  // the fragment bar's fill, 0..1
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Button> SelfBtn;
    engine::Handle<engine::Button> infoBtn;
    engine::Handle<engine::Button> useBtn;
    engine::Handle<engine::Button> removeBtn;
    engine::Handle<engine::Button> levelUpBtn;
    engine::Handle<engine::Text> unlockText;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::Image> characterImage;
    // The card's level, shared with the save record; taken at the first Init.
    std::shared_ptr<ArmyLevelSystem> levelSystem;
    bool isApplying = false;
    std::unique_ptr<ArmyCardStateMachine> stateMachine;
    engine::Handle<engine::RectTransform> rectTransform;  // of bgImage, which wobbles
    float scaleAmount = 1.1f;
    float duration = 1.0f;
    engine::TweenHandle tween;

    // Restarts the card's states: from InitState to UnlockedState (level 1 or more), LockState
    // (level 0, no fragments) or WaitingForUnlockState (level 0 with fragments).
    void Init(bool isApplying);
    ArmyLevelSystem* GetCurrentLevelSystem() const { return levelSystem.get(); }
    // Opens the detail panel on this card.
    void ShowDetail();
    void OnClickUseBtn();
    void OnClickRemoveBtn();
    // Another card was selected: an unlocked card goes back to UnlockedState.
    void OnSelectSomeCard(int selectedArmyID);

    void SetWaitingForRemoveTween();
    void StopWaitingForRemoveTween();

    // For the states: the level display (fill and count), shown parts, the background.
    void ShowLevelDisplay(int level, int fragments, int needed);
    void SetSliderShown(bool shown);
    void SetLevelInfoShown(bool shown);
    void SetUnlockTextShown(bool shown);
    void SetBackground(bool unlocked);
    // Words the level-up button for a card's first level ("解锁") or for the next one.
    void SetLevelUpLabel(bool unlock);
    // The badge saying the card can be unlocked or levelled now.
    void SetBadgeShown(bool shown);
    bool BadgeShown() const;
    static void SetButtonShown(const engine::Handle<engine::Button>& button, bool shown);

    // The console's view of the card: identifier, level, fragments and need, state, on stage
    // and which box of the panel holds it.
    nlohmann::json ConsoleState() const;

    // A card slot for `armyID` under `parent`, `size` large, its portrait `icon`.
    static ArmyCardSlot* Build(engine::GameObject* parent, int armyID, engine::Vec2 size,
                               const std::string& icon);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    cardface::Parts face;
    engine::Handle<engine::GameObject> sliderBar;
    engine::Handle<engine::Text> levelUpLabel;
    engine::Handle<engine::GameObject> badge;
    engine::SubscriptionBag buttons;
    engine::SubscriptionBag selections;
};

}  // namespace rg
