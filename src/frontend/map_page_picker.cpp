// levelselect: pages of level entries, Next, Home and the back key.
#include "frontend/map_page_picker.hpp"

#include "core/pref_keys.hpp"
#include "platform/app/app_services.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

// The entry's place on its page, 0..3.
float slot(int entry) { return static_cast<float>(entry % levelselect::kEntriesPerPage); }

// A button that is only its picture.
GuiStyle pictureStyle(const TextureRef& picture) {
    GuiStyle style;
    style.normalBackground = picture;
    style.activeBackground = pressedTexture(picture);
    return style;
}

}  // namespace

// The modulo restarts the row on each page. At 1024 × 768 the entries sit 204 apart, at x 137,
// 341, 545 and 749 with y 600, and entry 4 is back at 137.
Rect levelselect::openRect(int entry) const {
    return {originalWidth / 2 - 375 + 200 * slot(entry) * 1.02f, originalHeight / 1.28f, 150, 150};
}

// Locked entries are 10 units smaller and step by 205.2, so slot 0 lines up with an open entry
// while slot 3 lies 3.6 further right.
Rect levelselect::lockedRect(int entry) const {
    return {originalWidth / 2 - 375 + 200 * slot(entry) * 1.026f, originalHeight / 1.28f, 140, 140};
}

void levelselect::onStart() {
    no = 1;
    levels = prefs().getInt(keys::lastLevel);
    if (levels == 0) levels = 1;
}

void levelselect::onUpdate() {
    if (input().keyPressed(Key::escape)) app().quit();
}

void levelselect::onGui() {
    Gui& g = gui();
    const DesignSpace space(g, originalWidth, originalHeight);
    scale = space.scale();
    const float W = originalWidth;
    const float H = originalHeight;
    g.drawTexture({0, 0, W, H}, bg);
    g.label({W / 1.48f, H / 4.3f - 42, 300, 100}, "SELECT LEVEL", SelectLevelStyle);
    if (no == 1 || no == 2) {
        // Page 1 lists entries 0 to 3, page 2 entries 4 to 7.
        const int first = (no - 1) * kEntriesPerPage;
        for (int entry = first; entry < first + kEntriesPerPage; ++entry) drawEntry(entry);
    }
    // The entries are already drawn by now, so the new page shows from the next pass.
    if (g.button(nextRect(), NextButton)) ++no;
    if (g.button(homeRect(), homestyle)) context().loadScene("Menu");
}

void levelselect::drawEntry(int entry) {
    Gui& g = gui();
    // With `levels` at 5, entry 4 is open and entry 5 locked.
    if (entry >= levels) {
        // A locked entry answers nothing.
        g.button(lockedRect(entry), pictureStyle(locked));
        return;
    }
    const size_t index = static_cast<size_t>(entry);
    // An index past the end of `level` gives an empty picture instead of an out-of-range read; the
    // button still launches its scene.
    const TextureRef picture = index < level.size() ? level[index] : TextureRef{};
    if (g.button(openRect(entry), pictureStyle(picture))) {
        app().startBusyIndicator(BusyIndicatorStyle::large);
        context().loadScene(entry + 1);
    }
}

}  // namespace tl
