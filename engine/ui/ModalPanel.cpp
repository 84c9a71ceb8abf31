#include "engine/ui/ModalPanel.h"

#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/DrawList.h"

namespace engine {

namespace {
std::vector<const ModalPanel*>& Enabled() {
    static std::vector<const ModalPanel*> panels;
    return panels;
}
}  // namespace

void ModalPanel::OnEnable() {
    UIElement::OnEnable();
    Enabled().push_back(this);
}

void ModalPanel::OnDisable() {
    std::erase(Enabled(), this);
    UIElement::OnDisable();
}

bool ModalPanel::AnyEnabled(const World& world) {
    for (const ModalPanel* m : Enabled())
        if (&m->world() == &world) return true;
    return false;
}

void ModalPanel::Awake() {
    if (RectTransform* rt = rectTransform()) rt->StretchToParent();
}

bool ModalPanel::Raycast(Vec2 /*localPoint*/, const UiFrame& /*frame*/) const { return true; }

void ModalPanel::Draw(UiDrawContext& context) {
    DrawList& list = context.list;
    list.PushTransform();
    list.SetTransform({});  // window pixels: the dim covers the bars too
    list.AddRect({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                 Tinted(dimColor));
    list.PopTransform();
}

}  // namespace engine
