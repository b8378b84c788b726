// levelselect: a simple level picker of eight entries on two pages that starts levels by build index.
#pragma once

#include <vector>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Its design resolution, pictures and styles come from the scene. Entry i
/// (0..7) is open while i < `levels` and loads the scene of build index i + 1.
class levelselect : public ComponentOf<levelselect> {
public:
    static constexpr int kEntriesPerPage = 4;
    static constexpr int kEntries = 8;

    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    Vec3 scale{1.0f};
    /// Open entries: "LastLevel", or 1 when none is stored.
    int levels = 0;
    TextureRef bg;
    /// The picture of each entry; needs at least eight.
    std::vector<TextureRef> level;
    TextureRef locked;
    GuiStyle SelectLevelStyle;
    GuiStyle homestyle;
    GuiStyle NextButton;
    /// Page on show; from page 3 on nothing is listed and there is no way back.
    int no = 1;

    /// The entry's button when it is open or locked, in design units.
    Rect openRect(int entry) const;
    Rect lockedRect(int entry) const;
    Rect nextRect() const { return {originalWidth / 2 + 380, originalHeight / 2 + 250, 75, 75}; }
    Rect homeRect() const { return {originalWidth / 4 - 185, originalHeight / 3 - 20, 90, 90}; }

    void onStart() override;
    /// The back key quits the application.
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "levelselect"; }

private:
    void drawEntry(int entry);
};

}  // namespace tl
