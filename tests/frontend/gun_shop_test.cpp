// The gun shop: paging, the rifle on show, buying with and without the cash, equipping, the bars and the way back.
#include <memory>
#include <ostream>
#include <string>

#include "core/pref_keys.hpp"
#include "core/rifle_catalogue.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/gun_shop.hpp"
#include "platform/audio/audio_source.hpp"

namespace tl::testing {
namespace {

// Runs a Gun_Select component in a real engine: a scene is built around it, presses land at its
// design rectangles, and the outcome is read back from stored preferences, the draw list, counted
// sound starts and the active state of the models. Preferences a test depends on are written
// before openShop, which loads the scene and runs one frame. W and H are the design size given to
// press, which scales positions to the 1280 by 720 screen. The parameterised suites share the same
// fixture, so paging, buying and equipping go through the same presses everywhere.
constexpr float W = Gun_Select::kDesignWidth;
constexpr float H = Gun_Select::kDesignHeight;

GuiStyle named(const std::string& name) {
    GuiStyle style;
    style.name = name;
    return style;
}
// A single silent sample will do, because the tests only count starts by clip name.
AudioClipRef clip(const std::string& name) { return std::make_shared<AudioClip>(AudioClip{name, 22050, {0.0f}}); }

// Gives each style, texture and clip its own name, since the draw list and the sound recorder are
// searched by those names. Renaming one here breaks the tests that look it up.
void buildShop(Scene& scene) {
    SceneObject& holder = scene.createObject("GunShop");
    holder.addComponent<AudioSource>();
    auto& shop = holder.addComponent<Gun_Select>();
    shop.buttonSound = clip("click");
    shop.weaponEquipSound = clip("equip");
    shop.nextbtn = named("nextbtn");
    shop.previousbtn = named("previousbtn");
    shop.backbtn = named("backbtn");
    shop.equipStyle = named("equipStyle");
    shop.equipedStyle = named("equipedStyle");
    shop.buyStyle1 = named("buyStyle1");
    shop.priceStyle = named("priceStyle");
    shop.lblstyle = named("lblstyle");
    shop.lblbigstyle = named("lblbigstyle");
    shop.barTrack = makeTexture("track", 300, 14);
    shop.barFill = makeTexture("fill", 300, 14);
    shop.barMark = makeTexture("mark", 4, 22);
    for (int i = 0; i < Gun_Select::kRifles; ++i) {
        // Slots count from 0 but names from 1, so slot 0 holds "card1" and a card's number equals
        // its rifle's.
        shop.rifleCards[static_cast<size_t>(i)] = makeTexture("card" + std::to_string(i + 1), 280, 120);
    }
    // The models are separate members, so pointers to them let one loop fill all eight. Paging
    // ends at rifle 7; the eighth model is filled so a test can check that it stays hidden.
    Handle<SceneObject>* slots[] = {&shop.Gun1, &shop.Gun2, &shop.Gun3, &shop.Gun4,
                                    &shop.Gun5, &shop.Gun6, &shop.Gun7, &shop.Gun8};
    for (int i = 0; i < 8; ++i) *slots[i] = &scene.createObject("Model" + std::to_string(i + 1));
}

class GunShopTest : public FrontendFixture {
protected:
    // Overwrites any stored earnings, so a test that needs cash has to pass it here rather than
    // set it beforehand.
    void openShop(int cash = 0) {
        engine.prefs().setInt(keys::earnings, cash);
        open("GunSelection", 11, buildShop, 1280, 720);
    }
    Gun_Select& shop() { return *engine.scene().findComponent<Gun_Select>(); }
    // Pages with real presses, so every step takes two frames and adds a click; take sound counts
    // after calling it. The number must be from 1 to 7: paging stops at both ends, so show(8)
    // would loop forever. The closing frame also redraws when no press was needed.
    void show(int rifle) {
        while (shop().no < rifle) press(Gun_Select::kNextButton, W, H);
        while (shop().no > rifle) press(Gun_Select::kPreviousButton, W, H);
        frames(1);
    }
    bool modelShown(int number) {
        // Hidden models are inactive, so the search has to include inactive objects.
        return engine.scene().findIncludingInactive("Model" + std::to_string(number))->activeSelf();
    }
    int cash() { return engine.prefs().getInt(keys::earnings); }
};

TEST_F(GunShopTest, AFirstVisitEquipsRifleOneAndShowsIt) {
    openShop();
    EXPECT_EQ(engine.prefs().getInt(keys::gun), 1);
    EXPECT_EQ(shop().no, 1);
    EXPECT_TRUE(textDrawn("M 24 - Bolt Action"));
    EXPECT_TRUE(textDrawn("2 x"));
    EXPECT_TRUE(textDrawn("10 m"));
    EXPECT_TRUE(styleDrawn("equipedStyle"));
    EXPECT_TRUE(modelShown(1));
    for (int other = 2; other <= 8; ++other) EXPECT_FALSE(modelShown(other)) << other;
}

TEST_F(GunShopTest, AStoredRifleIsKept) {
    engine.prefs().setInt(keys::gun, 4);
    openShop();
    EXPECT_EQ(engine.prefs().getInt(keys::gun), 4);
    EXPECT_EQ(shop().no, 1) << "every visit opens on rifle 1";
}

TEST_F(GunShopTest, PagingStopsAtBothEndsAndTheNewRifleShowsInTheSamePass) {
    openShop();
    EXPECT_FALSE(styleDrawn("previousbtn"));
    EXPECT_TRUE(styleDrawn("nextbtn"));
    press(Gun_Select::kNextButton, W, H);
    EXPECT_EQ(shop().no, 2);
    EXPECT_TRUE(textDrawn("Dragunov 2015"));
    EXPECT_TRUE(modelShown(2));
    EXPECT_FALSE(modelShown(1));
    // Counted before show(7), whose five presses from rifle 2 add clicks of their own.
    EXPECT_EQ(played("click"), 1);
    show(7);
    EXPECT_FALSE(styleDrawn("nextbtn"));
    EXPECT_TRUE(styleDrawn("previousbtn"));
    // The button is no longer drawn here, so this presses the empty place where it was.
    press(Gun_Select::kNextButton, W, H);
    EXPECT_EQ(shop().no, 7);
    press(Gun_Select::kPreviousButton, W, H);
    EXPECT_EQ(shop().no, 6);
    EXPECT_FALSE(modelShown(8)) << "the eighth model never shows";
}

struct NameCase {
    int rifle;
    const char* style;
    float x;
    float width;
};
// googletest finds this by argument type and uses it to describe the case in failure messages.
void PrintTo(const NameCase& c, std::ostream* os) { *os << "rifle " << c.rifle << " in " << c.style; }

class GunShopNameTest : public GunShopTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(GunShopNameTest, LongNamesUseTheirOwnStyle) {
    const NameCase& c = GetParam();
    openShop();
    show(c.rifle);
    const auto name = drawn().findText(rifle(c.rifle)->name);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].styleName, c.style);
    EXPECT_FLOAT_EQ(name[0].rect.x, c.x);
    EXPECT_FLOAT_EQ(name[0].rect.width, c.width);
}

// Rifle 3 is the exception in placing: its name starts 40 units further right than the others and
// is 80 wide instead of 150.
INSTANTIATE_TEST_SUITE_P(Names, GunShopNameTest,
                         ::testing::Values(NameCase{1, "lblstyle", W / 2 - 450, 150}, NameCase{3, "lblbigstyle", W / 2 - 410, 80},
                                           NameCase{5, "lblstyle", W / 2 - 450, 150},
                                           NameCase{6, "lblbigstyle", W / 2 - 450, 150},
                                           NameCase{7, "lblbigstyle", W / 2 - 450, 150}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // googletest allows only letters, digits and underscores in these
                             // suffixes, and each must be unique.
                             return "Rifle" + std::to_string(info.param.rifle);
                         });

struct BuyCase {
    int rifle;
    int cash;
    bool bought;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << "rifle " << c.rifle << " with " << c.cash << " cash"; }

class GunShopBuyTest : public GunShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(GunShopBuyTest, BuyingNeedsAtLeastThePriceAndDoesNotEquip) {
    const BuyCase& c = GetParam();
    openShop(c.cash);
    show(c.rifle);
    const std::string key(keys::gunOwnedKey(c.rifle));
    EXPECT_TRUE(textDrawn(std::string(rifle(c.rifle)->priceLabel)));
    // Paging has already clicked, four times for rifle 5, so the buy is measured as a difference.
    const int clicks = played("click");
    press(Gun_Select::kBuyButton, W, H);
    EXPECT_EQ(played("click"), clicks + 1) << "the click plays either way";
    EXPECT_EQ(engine.prefs().getInt(key), c.bought ? 1 : 0);
    // With exactly 4000, rifle 2 leaves 0; with 3999 the buy is refused and all 3999 remain.
    EXPECT_EQ(cash(), c.bought ? c.cash - rifle(c.rifle)->price : c.cash);
    EXPECT_EQ(engine.prefs().getInt(keys::gun), 1) << "buying does not equip";
    frames(1);
    EXPECT_EQ(styleDrawn("equipStyle"), c.bought);
    EXPECT_EQ(styleDrawn("buyStyle1"), !c.bought);
    EXPECT_EQ(textDrawn("Not enough cash"), !c.bought) << "a refused buy says why";
}

TEST_F(GunShopTest, TheNoteOfARefusedBuyGoesAfterTwoSecondsOrWithAnotherRifle) {
    openShop(100);
    show(2);
    press(Gun_Select::kBuyButton, W, H);
    frames(1);
    EXPECT_TRUE(textDrawn("Not enough cash"));
    show(3);
    EXPECT_FALSE(textDrawn("Not enough cash")) << "rifle 3 was never refused";
    // The refusal belongs to rifle 2 and outlives paging away: only about seven frames have passed
    // since the press, well inside the two seconds.
    show(2);
    EXPECT_TRUE(textDrawn("Not enough cash"));
    seconds(2.1);
    EXPECT_FALSE(textDrawn("Not enough cash"));
}

// Pairs the exact price with one unit less for rifles 2 and 7, to pin the comparison at its
// boundary.
INSTANTIATE_TEST_SUITE_P(Cash, GunShopBuyTest,
                         ::testing::Values(BuyCase{2, 4000, true}, BuyCase{2, 3999, false}, BuyCase{2, 0, false},
                                           BuyCase{5, 25000, true}, BuyCase{7, 15000, true},
                                           BuyCase{7, 14999, false}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) {
                             return "Rifle" + std::to_string(info.param.rifle) + "Cash" + std::to_string(info.param.cash);
                         });

TEST_F(GunShopTest, EquippingAnOwnedRifleStoresItsNumber) {
    // Ownership is stored before the shop opens, under the literal key, so the saved name itself
    // is tested.
    engine.prefs().setInt("Gun3", 1);
    openShop();
    show(3);
    ASSERT_TRUE(styleDrawn("equipStyle"));
    press(Gun_Select::kEquipButton, W, H);
    EXPECT_EQ(engine.prefs().getInt(keys::gun), 3);
    EXPECT_EQ(played("equip"), 1);
    frames(1);
    EXPECT_TRUE(styleDrawn("equipedStyle"));
    press(Gun_Select::kEquipButton, W, H);
    EXPECT_EQ(played("equip"), 1) << "the equipped button does nothing";
    // Rifle 1 is always owned: equipping it again.
    press(Gun_Select::kPreviousButton, W, H);
    press(Gun_Select::kPreviousButton, W, H);
    // No ownership was stored for rifle 1, yet it can be equipped.
    press(Gun_Select::kEquipButton, W, H);
    EXPECT_EQ(engine.prefs().getInt(keys::gun), 1);
}

TEST_F(GunShopTest, AStoredNumberOutsideTheSevenShowsNoRifleAsEquipped) {
    engine.prefs().setInt(keys::gun, 9);
    openShop();
    EXPECT_FALSE(styleDrawn("equipedStyle"));
    // The shop still opens on rifle 1, which is owned and therefore offered for equipping.
    EXPECT_TRUE(styleDrawn("equipStyle"));
}

TEST_F(GunShopTest, TheBarsFillByTheBestRifleAndMarkTheEquippedOne) {
    openShop();
    show(4);
    const auto fills = drawn().findTexture("fill");
    ASSERT_EQ(fills.size(), 4u);
    // Zoom, power, capacity and stability of rifle 4 against the best figures: 6/12, 85/130, 4/10, 25/50.
    const float expected[] = {6.0f / 12.0f, 85.0f / 130.0f, 4.0f / 10.0f, 25.0f / 50.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fills[static_cast<size_t>(i)].rect.width, 300.0f * expected[i], 1e-3f) << i;
    const auto marks = drawn().findTexture("mark");
    ASSERT_EQ(marks.size(), 4u) << "one mark per bar for the equipped rifle 1";
    const Rect zoomBar = Gun_Select::barRect(Gun_Select::Stat::zoom);
    // Rifle 1 has zoom 2 of 12, so the mark's centre lies 300 * 2 / 12 = 50 units from the bar's
    // left end. Half the mark's width is added because rect.x is its left edge.
    EXPECT_NEAR(marks[0].rect.x + marks[0].rect.width / 2, zoomBar.x + 300.0f * 2.0f / 12.0f, 1e-3f);
    show(1);
    EXPECT_TRUE(drawn().findTexture("mark").empty()) << "no mark on the equipped rifle's own bars";
    EXPECT_EQ(drawn().findTexture("fill").size(), 4u);
}

// Strict comparisons let rectangles share an edge: one ending at x = 10 does not overlap one
// starting at 10.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(GunShopTest, TheCardOfTheRifleOnShowSitsClearOfEveryButtonAndFigure) {
    openShop();
    for (int rifle = 1; rifle <= Gun_Select::kRifles; ++rifle) {
        show(rifle);
        for (int other = 1; other <= Gun_Select::kRifles; ++other) {
            const auto cards = drawn().findTexture("card" + std::to_string(other));
            ASSERT_EQ(cards.size(), other == rifle ? 1u : 0u) << "card " << other << " with rifle " << rifle << " on show";
        }
        const Rect card = drawn().findTexture("card" + std::to_string(rifle)).at(0).rect;
        EXPECT_TRUE(card == Gun_Select::kRifleCard);
        for (const DrawCommand& c : drawn().inRenderOrder()) {
            // Textures are skipped; the card is one itself and would otherwise collide with its
            // own rectangle.
            if (c.kind != DrawKind::button && c.kind != DrawKind::label) continue;
            EXPECT_FALSE(overlap(card, c.rect)) << "rifle " << rifle << ": the card covers " << c.styleName << " \""
                                                << c.text << "\"";
        }
    }
}

TEST_F(GunShopTest, TheBackButtonClicksAndLoadsTheMenuASecondLater) {
    openShop();
    press(Gun_Select::kBackButton, W, H);
    EXPECT_EQ(played("click"), 1);
    EXPECT_FALSE(engine.app().busyIndicatorShown());
    // Rounds to 57 frames, just short of the one-second delay; the next 0.1 seconds adds 6 and
    // crosses it.
    seconds(0.95);
    EXPECT_EQ(sceneName(), "GunSelection");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "Newmenu");
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
}

TEST_F(GunShopTest, TheShopClicksWhateverTheEffectsSettingHolds) {
    engine.prefs().setInt(keys::fx, 0);
    openShop();
    press(Gun_Select::kNextButton, W, H);
    EXPECT_EQ(played("click"), 1);
}

}  // namespace
}  // namespace tl::testing
