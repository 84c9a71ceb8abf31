#pragma once
// The stamina display of the menu's top bar: "count/25" and, while a point is regenerating, the
// time until it comes ("02:59后恢复"). It follows the stamina manager's two events while it is
// shown. Lives in the menu scene, built shown by Build.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class TiLiUI : public View {
public:
    engine::Handle<engine::Text> tiliText;
    engine::Handle<engine::Text> reviveText;  // the countdown
    std::string reviveString;                 // reused for the countdown text

    void OnTiLiRefresh(int tiLi);
    void OnCountDown(int seconds);

    // "count/25" (the stamina cap).
    static std::string FormatCount(int tiLi);
    // "mm:ss后恢复".
    static std::string FormatCountDown(int seconds);

    // Builds the display under `parent` (the top bar's stamina slot), shown.
    static TiLiUI* Build(engine::GameObject* parent);

protected:
    // First showing: the count from the save record.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionBag listeners;
};

}  // namespace rg
