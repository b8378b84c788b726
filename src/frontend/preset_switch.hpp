// HowTo: the F key steps the bullet camera through its presets, then back to a random one.
#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace tl {

class HowTo : public ComponentOf<HowTo> {
public:
    /// The preset in force, by name; not drawn.
    std::string presetname = "Random Presets";

    void onGui() override;
    const char* typeName() const override { return "HowTo"; }

private:
    /// The frame whose key press was taken: a frame with several GUI passes steps once.
    long steppedFrame_ = -1;
};

}  // namespace tl
