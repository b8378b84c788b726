// AnimalNameplate: the name of the animal an animal choice screen shows, and where it stands among the six.
#pragma once

#include <string>

#include "frontend/carousel_model.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Reads the carousel's `counter`; draws nothing for a value outside stag … duck.
class AnimalNameplate : public ComponentOf<AnimalNameplate> {
public:
    Handle<AnimalCarousel> carousel;
    GuiStyle nameStyle;
    GuiStyle countStyle;
    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;

    /// "STAG" … "DUCK"; empty outside 0 … 5.
    static std::string title(int counter);

    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "AnimalNameplate"; }
};

}  // namespace tl
