#pragma once
// The level-up offer panel: up to three power-up cards, a re-roll paid by a rewarded
// advertisement (once per opening), and a take-all paid by the day's free share or, after it,
// by an advertisement. The power-up offer state shows it (with the game paused), fills the cards
// through SetData and hides it when a choice is made. For the first `TapGuardSeconds` of real
// time after it opens the cards and buttons take no taps, so a tap meant for the board does not
// pick a card by accident.
//
// Lives in the stage scene among the battle HUD's panels, built inactive by Build. It draws from
// and returns to the battle's PowerUpGenerator; take-all hands the battle back through the game
// manager.

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "platform/PlatformType.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace rg {

class PowerUp;
class PowerUpSelection;

class PowerUpMenu : public View {
public:
    static constexpr int SlotCount = 3;
    static constexpr float TapGuardSeconds = 0.3f;

    std::array<engine::Handle<PowerUpSelection>, SlotCount> entries;
    engine::Handle<engine::Button> reRollBtn;
    engine::Handle<engine::Button> getAllBtn;
    // The mark on the take-all button: the advertisement once today's share is used, else the share.
    engine::Handle<engine::Image> AdImage;
    std::string AdSprite = "icon_ad";
    std::string ShareSprite = "icon_share";

    // Puts `data` into card `index` (null empties and hides it).
    void SetData(int index, PowerUp* data);
    // A fresh draw of three into the cards.
    void ReRoll();
    // Applies every offered power-up in card order, takes the non-repeatable ones out of the
    // pool, and resumes the battle.
    void TakeAll();
    // The outcome of a rewarded advertisement: re-roll or take-all when watched to the end.
    void OnFinishWatchAd(AdType adType, bool isFinished);
    // Taps still ignored after the panel opened.
    bool TapGuardActive() const { return guardLeft > 0.0f; }

    // The console's view of the open offer: each card's kind, title and level, in order.
    nlohmann::json ConsoleState() const;

    // Builds the panel, inactive, under `parent` (the HUD's panels).
    static PowerUpMenu* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnClickReRoll();
    void OnClickGetAll();
    void SetTapsEnabled(bool on);

    engine::SubscriptionBag listeners;
    float guardLeft = 0.0f;
};

}  // namespace rg
