#pragma once
// The stage selection of the menu's battle tab: one page per stage unlocked so far, side by
// side in a horizontal view that the two arrow buttons roll from page to page, and the start
// button that asks for a battle of the chosen stage. Page k shows stage k + 1 (stage 0, the
// first battle, is never chosen here). It opens on the highest unlocked stage. The wave record
// under it follows the chosen stage. An arrow carries a badge while a stage its way has a chest
// that opens now (after a won stage the menu opens on the next one, and the arrow back leads to
// the won stage's chests).
//
// Lives in the menu scene, built by Build with one page per stage; sets itself up the first
// time it is shown (reading the save record's `currentStageIndex`). The menu state listens to
// OnStartGameEvent while it is current.

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace rg {

class LevelSelectionScrollPage : public View {
public:
    // A battle of this stage was asked for.
    static inline engine::Event<int> OnStartGameEvent;

    engine::Handle<engine::Button> nextBtn;
    engine::Handle<engine::Button> prevBtn;
    engine::Handle<engine::Button> startGameBtn;
    // The stamina a battle costs, shown beside the stamina icon on the start button.
    engine::Handle<engine::Text> staminaCostText;
    engine::Handle<engine::RectTransform> viewPort;
    engine::Handle<engine::GameObject> contents;  // one child page per stage, in stage order
    engine::Handle<engine::ScrollView> scrollrect;
    int contentsAllcount = 0;
    float targePoint = 0.0f;
    bool isRoll = false;
    int currentPageIndex = 0;
    float rollSpeed = 5.0f;
    // Shows the wave record of a stage (the record bar under the pages).
    std::function<void(int stageIndex)> waverRecordUI;
    // Whether a stage has a chest that opens now; unset: the arrows carry no badge.
    std::function<bool(int stageIndex)> stageHasNews;
    engine::Handle<engine::GameObject> prevBadge;
    engine::Handle<engine::GameObject> nextBadge;

    void OnClickNextBtn();
    void OnClickPrevBtn();
    void OnClickStartGame();
    // Shows what starting a battle costs on the start button.
    void SetStaminaCost(int cost);
    // Badges the arrow towards any other unlocked stage with news (after a page change or a
    // chest was opened).
    void RefreshArrowBadges();

    // Builds the selection under `parent` with pages for stages 1 .. pageCount, shown.
    static LevelSelectionScrollPage* Build(engine::GameObject* parent, int pageCount);

protected:
    // First showing: wires the buttons and opens on the highest unlocked stage.
    void Start() override;
    void Update() override;

private:
    // After a page change: the wave record, which arrows show, the click sound.
    void AfterPageChange();
    void ShowWaveRecord();

    engine::SubscriptionBag buttons_;
};

}  // namespace rg
