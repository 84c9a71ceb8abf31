#pragma once
// The player's gold in the menu's top bar: a coin and the amount with its unit ("1.5K"). The
// menu state refreshes it on entry and the menu screens after every gold change. Lives in the
// menu scene, built by Build.

#include <cstdint>

#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Text;
}

namespace rg {

class GoldUI : public View {
public:
    engine::Handle<engine::Text> goldText;

    void RefreshGoldText(std::int64_t count);

    // Builds the display under `parent` (the menu's top bar), shown.
    static GoldUI* Build(engine::GameObject* parent);
};

}  // namespace rg
