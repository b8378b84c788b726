// The page picker: open and locked entries by progress, paging, loads by build index, Home and the back key.
#include <string>

#include "core/pref_keys.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/map_page_picker.hpp"

namespace tl::testing {
namespace {

// Opens the page picker with a stored progress value and checks which entries it draws, how it
// pages and what a tap loads. Open entries are told apart by their own textures, while locked ones
// share a single texture and are counted by how often it is drawn. The design size is given to the
// component and equals the screen size, so nothing is scaled.
constexpr float W = 1280.0f;
constexpr float H = 720.0f;

void buildPicker(Scene& scene) {
    auto& picker = scene.createObject("Picker").addComponent<levelselect>();
    picker.originalWidth = W;
    picker.originalHeight = H;
    // Entry 1 is stored at index 0, the same zero-based index that openRect and lockedRect take.
    for (int i = 1; i <= levelselect::kEntries; ++i) picker.level.push_back(makeTexture("entry" + std::to_string(i), 150, 150));
    picker.locked = makeTexture("locked", 140, 140);
    picker.NextButton.name = "NextButton";
    picker.homestyle.name = "homestyle";
}

class PagePickerTest : public FrontendFixture {
protected:
    // Progress goes in before the load, so the picker starts with it.
    void openPicker(int lastLevel) {
        engine.prefs().setInt(keys::lastLevel, lastLevel);
        open("Pages", 30, buildPicker, 1280, 720);
    }
    levelselect& picker() { return *engine.scene().findComponent<levelselect>(); }
    int entriesShown() {
        int shown = 0;
        for (int i = 1; i <= levelselect::kEntries; ++i) shown += !drawn().findTexture("entry" + std::to_string(i)).empty();
        return shown;
    }
    int lockedShown() { return static_cast<int>(drawn().findTexture("locked").size()); }
};

TEST_F(PagePickerTest, WithoutProgressOnlyTheFirstEntryIsOpen) {
    openPicker(0);
    EXPECT_EQ(picker().levels, 1);
    EXPECT_EQ(picker().no, 1);
    EXPECT_EQ(entriesShown(), 1);
    EXPECT_EQ(lockedShown(), 3);
    EXPECT_TRUE(textDrawn("SELECT LEVEL"));
}

// Page 2 holds four locked entries and page 3 none at all, yet Next is still drawn there: paging
// does not stop at the last entry.
TEST_F(PagePickerTest, NextTwiceShowsAnEmptyPageWithNoWayBack) {
    openPicker(0);
    press(picker().nextRect(), W, H);
    EXPECT_EQ(picker().no, 2);
    frames(1);
    EXPECT_EQ(entriesShown(), 0);
    EXPECT_EQ(lockedShown(), 4);
    press(picker().nextRect(), W, H);
    frames(1);
    EXPECT_EQ(picker().no, 3);
    EXPECT_EQ(entriesShown() + lockedShown(), 0);
    EXPECT_TRUE(styleDrawn("NextButton"));
}

TEST_F(PagePickerTest, AnOpenEntryLoadsTheSceneOfTheNextBuildIndex) {
    openPicker(6);
    press(picker().nextRect(), W, H);
    frames(1);
    EXPECT_EQ(entriesShown(), 2) << "entries 5 and 6 of page 2";
    EXPECT_EQ(lockedShown(), 2);
    // Index 4 is entry 5, the first on page 2, and it loads build index 4 + 1, which the fixture
    // registers as Level5.
    press(picker().openRect(4), W, H);
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::large);
    EXPECT_EQ(sceneName(), "Level5") << "build index 5";
}

TEST_F(PagePickerTest, ALockedEntryLoadsNothing) {
    openPicker(1);
    // Index 2 is entry 3, locked at progress 1.
    press(picker().lockedRect(2), W, H);
    EXPECT_EQ(sceneName(), "Pages");
    EXPECT_FALSE(engine.app().busyIndicatorShown());
}

// The scene Home asks for is not among those the fixture registers, so the request has no effect
// and the page stays.
TEST_F(PagePickerTest, HomeAsksForAnUnregisteredSceneAndStays) {
    openPicker(1);
    press(picker().homeRect(), W, H);
    EXPECT_EQ(sceneName(), "Pages");
}

TEST_F(PagePickerTest, TheBackKeyQuits) {
    openPicker(1);
    EXPECT_FALSE(engine.app().quitRequested());
    engine.input().keyDown(Key::escape);
    frames(1);
    EXPECT_TRUE(engine.app().quitRequested());
}

}  // namespace
}  // namespace tl::testing
