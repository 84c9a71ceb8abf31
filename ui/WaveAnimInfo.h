#pragma once
// A banner across the battle screen at the start of a wave: a ribbon with one line of text
// (`waveInfo`) that pops in when shown. The HUD owns two of them, one for ordinary waves and one
// for strong-enemy and boss waves, and times them; the banner itself only shows, hides and
// holds its text. Owned by its object in the stage scene's HUD.

#include <string>

#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class WaveAnimInfo : public View {
public:
    // The banner's text.
    engine::Handle<engine::Text> waveInfo;

    // Sets the text (nothing when the label is missing).
    void SetText(const std::string& text);
    // Activates the banner and pops it in from a smaller scale.
    void Show() override;

    // Builds a hidden banner named `name` under `parent` on the ribbon art `ribbonArt`.
    static WaveAnimInfo* Build(engine::GameObject* parent, const std::string& name,
                               const std::string& ribbonArt, float offsetY);
};

}  // namespace rg
