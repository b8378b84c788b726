// GUI_Score: holder of the count of targets killed through target damage; draws nothing.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// Its shared count is `GUI_ScoreState::score`; nothing reads it.
class GUI_Score : public ComponentOf<GUI_Score> {
public:
    void onWake() override;
    const char* typeName() const override { return "GUI_Score"; }
};

}  // namespace tl
