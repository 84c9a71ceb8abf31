#pragma once
// The rung numbers beside the skill ladder: a column of children, each holding one text, that
// read 1, 2, 3 ... from the first child when the panel is first shown. Built by ContentBar::Build
// beside the buttons, owned by the column's object.

#include "ui/View.h"

namespace rg {

class SkillLevelPanel : public View {
protected:
    void Start() override;
};

}  // namespace rg
