// HowTo: the F key steps the bullet camera through its presets, then back to a random one.
#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace tl {

class HowTo : public ComponentOf<HowTo> {
public:
    /// The preset in force, by name; not drawn.
    std::string presetname = "Random Presets";

    void onUpdate() override { stepTaken_ = false; }
    void onGui() override;
    const char* typeName() const override { return "HowTo"; }

private:
    /// This frame's press has stepped the index: a frame with several GUI passes steps once.
    bool stepTaken_ = false;
};

}  // namespace tl
