// DesignSpace: draw in a fixed design resolution for one scope of a GUI pass.
#pragma once

#include "platform/gui/gui.hpp"
#include "platform/math/math.hpp"

namespace tl {

/// Saves the GUI matrix, sets the pure scale (screen width / design width, screen height /
/// design height, 1) so rects are given in design units, and puts the saved matrix back when
/// the scope ends, however it ends.
class DesignSpace {
public:
    DesignSpace(Gui& gui, float designWidth, float designHeight);
    ~DesignSpace() { gui_.setMatrix(kept_); }
    DesignSpace(const DesignSpace&) = delete;
    DesignSpace& operator=(const DesignSpace&) = delete;

    /// The scale in force, for components that keep it in a field.
    const Vec3& scale() const { return scale_; }

private:
    Gui& gui_;
    Mat4 kept_;
    Vec3 scale_;
};

}  // namespace tl
