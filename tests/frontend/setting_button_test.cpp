// SettingButton: hover while a finger is on it, back to normal off it, and a click only when "soundfx" says so.
#include <gtest/gtest.h>

#include <ostream>

#include "frontend/menu_fixture.hpp"
#include "frontend/menu_setting_button.hpp"
#include "platform/audio/audio_source.hpp"

namespace tl {
namespace {

using testing::MenuFixture;
using testing::testClip;

// In the top-right corner of a 1024 × 768 screen: pixels 936..1008 across, 16..88 down.
constexpr Vec2 kInside{970.0f, 50.0f};
constexpr Vec2 kOutside{500.0f, 400.0f};

// Stages one SettingButton in a scene of its own. A test that needs a stored setting writes it
// before calling stageButton, as the click cases do.
class SettingButtonTest : public MenuFixture {
protected:
    // The viewport position {1, 1} anchors the inset to the top-right corner and the inset counts
    // upwards. So the left edge is 1024 - 88 = 936, and the top edge lies 88 - 72 = 16 pixels
    // below the top of the screen.
    void stageButton() {
        stage([this](Scene& scene) {
            SceneObject& object = scene.createObject("Settings");
            object.addComponent<AudioSource>();
            button = &object.addComponent<SettingButton>();
            button->normalTexture = makeTexture("normal", 144, 144);
            button->hoverTexture = makeTexture("hover", 144, 144);
            button->btnClick = testClip("settings_click", 0.05f);
            button->guiTexture.viewportPosition = {1.0f, 1.0f};
            button->guiTexture.pixelInset = {-88.0f, -88.0f, 72.0f, 72.0f};
        });
        // One frame has to run before the draw list can be checked for the button.
        frames(1);
    }
    // Not owned here: the scene's object holds the component. Null until stageButton has run.
    SettingButton* button = nullptr;
};

TEST_F(SettingButtonTest, ShowsItsNormalTextureOnTheScreenLayerAtStart) {
    stageButton();
    const auto drawn = engine.gui().drawList().findTexture("normal");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, DrawKind::screenTexture);
    EXPECT_EQ(drawn[0].rect, (Rect{936, 16, 72, 72}));
}

TEST_F(SettingButtonTest, LightsUpWhileTheFingerIsOnItAndNotAfter) {
    stageButton();
    engine.input().pointerDown(1, kInside);
    frames(2);
    EXPECT_TRUE(button->hovered());
    EXPECT_TRUE(drawnTexture("hover"));
    // The same pointer id moves without being lifted, so the hover has to follow the position and
    // not just the press.
    engine.input().pointerMove(1, kOutside);
    frames(1);
    EXPECT_FALSE(button->hovered()) << "slid off";
    EXPECT_TRUE(drawnTexture("normal"));
    engine.input().pointerMove(1, kInside);
    frames(1);
    EXPECT_TRUE(button->hovered()) << "slid back on";
    // Lifted while still inside the rectangle, so only the end of the touch can switch the hover
    // off.
    engine.input().pointerUp(1, kInside);
    frames(1);
    EXPECT_FALSE(button->hovered()) << "lifted";
    EXPECT_TRUE(drawnTexture("normal"));
}

TEST_F(SettingButtonTest, APressElsewhereLeavesItAlone) {
    stageButton();
    tap(kOutside);
    EXPECT_FALSE(button->hovered());
    EXPECT_EQ(played("settings_click"), 0);
}

// A soundfx or fx of 0 means the key is never written, so that case runs with the setting absent.
struct ClickCase {
    const char* name;
    int soundfx;
    int fx;
    int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name << " (soundfx " << c.soundfx << ", FX " << c.fx << ")"; }

class SettingButtonClick : public SettingButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// The value has to be exactly 1: a stored 2 gives no click, and neither does FX at 1 when soundfx
// is absent.
TEST_P(SettingButtonClick, ClicksOnlyWhenSoundfxReadsOne) {
    if (GetParam().soundfx) engine.prefs().setInt("soundfx", GetParam().soundfx);
    if (GetParam().fx) engine.prefs().setInt("FX", GetParam().fx);
    stageButton();
    tap(kInside);
    EXPECT_EQ(played("settings_click"), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Menu, SettingButtonClick,
                         ::testing::Values(ClickCase{"SoundfxOn", 1, 0, 1},
                                           ClickCase{"NothingWritesSoundfxSoEffectsDoNotCount", 0, 1, 0},
                                           ClickCase{"SoundfxOtherValue", 2, 1, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
