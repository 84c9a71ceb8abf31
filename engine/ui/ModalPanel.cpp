#include "engine/ui/ModalPanel.h"

#include "engine/draw/DrawList.h"
#include "engine/base/Screen.h"

namespace engine {

void ModalPanel::Awake() {
    if (RectTransform* rt = rectTransform()) rt->StretchToParent();
}

bool ModalPanel::Raycast(Vec2 /*localPoint*/, const UiFrame& /*frame*/) const { return true; }

void ModalPanel::Draw(UiDrawContext& context) {
    DrawList& list = context.list;
    list.PushTransform();
    list.SetTransform({});  // window pixels: the dim covers the bars too
    list.AddRect({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, Tinted(dimColor));
    list.PopTransform();
}

}  // namespace engine
