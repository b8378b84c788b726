// DesignSpace: draw in a fixed design resolution for one scope of a GUI pass.
#include "platform/gui/design_space.hpp"

namespace tl {

DesignSpace::DesignSpace(Gui& gui, float designWidth, float designHeight)
    : gui_(gui),
      kept_(gui.matrix()),
      scale_(static_cast<float>(gui.screenWidth()) / designWidth, static_cast<float>(gui.screenHeight()) / designHeight,
             1.0f) {
    gui_.setMatrix(scaleMatrix(scale_));
}

}  // namespace tl
