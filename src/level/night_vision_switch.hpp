// NightVisionSwitch: the night-vision button and hint that four level set-up components draw over the run.
#pragma once

#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class NightVision;

/// The fields and the GUI of the button; each set-up component decides when its night holds.
class NightVisionSwitch : public Component {
public:
    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    Vec3 scale{1.0f};
    GuiStyle nightstyle;
    /// Set only by the button: the goggles are on.
    bool nightmode = false;
    /// The two effects the button switches together.
    Handle<NightVision> nightvision;
    Handle<NightVision> nightvision1;
    GuiStyle textstyle;

    /// Where the button was drawn at the last GUI pass, in screen pixels (top-left origin);
    /// empty while it is not shown. Edge markers keep off it.
    Rect shownButton;

    /// The button's usual place, for a design width `W`.
    static Rect buttonRect(float W) { return {W - 150.0f, 240.0f, 112.0f, 112.0f}; }

    void remapReferences(const CloneMap& map) override;

protected:
    /// One GUI pass: nothing while `gameover`; otherwise, when `night` holds, the hint
    /// while the goggles are off (if `withHint`) and the button at `button`.
    void nightVisionControl(bool night, bool withHint, const Rect& button);
};

}  // namespace tl
