// The advert hook: one start with the settings, a poll every half second of real time, the banner once ready, kept across loads.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ads/advert_hook.hpp"
#include "platform/ads/adverts.hpp"
#include "platform/ads/offline_ad_service.hpp"
#include "platform/ads/test_ad_service.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Steps of a sixtieth of a second are fine enough to place a check on either side of the
// half-second poll.
constexpr float kFrame = 1.0f / 60.0f;

class AdvertHookTest : public ::testing::Test {
protected:
    // The scenes are just registered here; start() loads the first one once the service and hook
    // are in place.
    void SetUp() override {
        engine.scenes().add("First", 0, [](Scene& scene) { scene.createObject("first"); });
        engine.scenes().add("Second", 1, [](Scene& scene) { scene.createObject("second"); });
    }
    /// Puts the test service in (when asked), places the hook in the start scene as the app does, loads "First".
    void start(bool testService) {
        // The service is swapped in before the hook is placed, so the hook starts the test service
        // and not the default one.
        if (testService) {
            auto service = std::make_unique<TestAdService>();
            // The raw pointer is taken before the move empties the unique_ptr. Adverts owns the
            // service afterwards, and test stays null when start() is called with false.
            test = service.get();
            engine.system<Adverts>().use(std::move(service));
        }
        // The hook goes into the scene that is current before the load, so the pointer kept here
        // is usable only because the hook survives loading "First".
        hook = &placeAdvertHook(engine.scene(), "timberline", true);
        ASSERT_TRUE(engine.loadSceneNow("First"));
    }
    void seconds(double s) {
        // Adding a half rounds to the nearest frame; plain truncation could drop one when the
        // product falls just under a whole number.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine.frame(kFrame);
    }
    // Returns null when the latest draw list has no banner. The result points at a member, so the
    // next call that finds a banner overwrites it.
    const DrawCommand* banner() {
        const auto found = engine.gui().drawList().findTexture(TestAdService::kBannerTexture);
        if (found.empty()) return nullptr;
        // Copied because the list of matches is local and ends with this call.
        last = found.front();
        return &last;
    }

    Engine engine;
    AdvertHook* hook = nullptr;
    TestAdService* test = nullptr;
    DrawCommand last;
};

// Two seconds at one poll per half second gives 4, and the count keeps growing because a service
// that is not ready never ends the asking.
TEST_F(AdvertHookTest, TheOfflineServiceIsNeverReadySoNothingShowsAndTheHookKeepsAsking) {
    start(false);
    seconds(2.0);
    EXPECT_FALSE(hook->bannerShown());
    EXPECT_EQ(hook->polls(), 4) << "every 0.5 s";
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(std::string(engine.system<Adverts>().service().name()), "offline");
}

TEST_F(AdvertHookTest, StartsTheServiceOnceWithTheGameIdentifierAndTestMode) {
    start(true);
    seconds(0.1);
    ASSERT_TRUE(test->started());
    EXPECT_EQ(test->startedWith().gameId, "timberline");
    EXPECT_TRUE(test->startedWith().testMode);
    ASSERT_FALSE(engine.log().lines().empty());
    bool announced = false;
    // The announcement may stand among other log lines, so all of them are searched.
    for (const LogLine& line : engine.log().lines()) {
        announced = announced || line.text == "adverts: test service started for \"timberline\" in test mode";
    }
    EXPECT_TRUE(announced);
}

// The checks at 0.4 and 0.6 seconds bracket the first poll at 0.5. Had polling gone on, the count
// after 2.6 seconds would be 5 instead of 1.
TEST_F(AdvertHookTest, ShowsTheBannerAtTheFirstCheckThatFindsItReadyAndThenStopsAsking) {
    start(true);
    seconds(0.4);
    EXPECT_FALSE(hook->bannerShown()) << "the first check is half a second in";
    EXPECT_EQ(banner(), nullptr);
    seconds(0.2);
    EXPECT_TRUE(hook->bannerShown());
    EXPECT_TRUE(test->bannerShown());
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->kind, DrawKind::screenTexture) << "over the game's own GUI";
    seconds(2.0);
    EXPECT_EQ(hook->polls(), 1);
}

TEST_F(AdvertHookTest, KeepsCheckingInRealTimeWhileTheGameIsPaused) {
    start(false);
    // With the scale at zero, scaled time stands still, so a poll timer running on it would stay
    // at 0 polls. One second of real time must give 2.
    engine.setTimeScale(0.0f);
    seconds(1.0);
    EXPECT_EQ(hook->polls(), 2);
}

// Returning to "First" would expose a hook created anew by a load. Comparing the address as well
// as the count shows that it is the same object.
TEST_F(AdvertHookTest, SurvivesSceneLoadsAsTheOneHook) {
    start(true);
    seconds(0.6);
    ASSERT_TRUE(engine.loadSceneNow("Second"));
    engine.loadSceneNow("First");
    // These frames rebuild the draw list after the loads, so the banner found below belongs to the
    // new scene.
    seconds(0.1);
    EXPECT_EQ(engine.scene().findComponents<AdvertHook>().size(), 1u);
    EXPECT_EQ(engine.scene().findComponent<AdvertHook>(), hook);
    EXPECT_NE(banner(), nullptr) << "the banner stays up in the next scene";
}

// The banner sits at the bottom centre and never leaves the screen.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// AdvertHookTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TestBannerPlace : public AdvertHookTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TestBannerPlace, BottomCentreInsideTheScreen) {
    // Set before start() so that the banner is laid out for this size from its first frame. On
    // 1280x720 its centre must be at 640, its lower edge at 720 and its height under 120.
    engine.input().setScreenSize(GetParam().width, GetParam().height);
    start(true);
    seconds(0.6);
    const DrawCommand* drawn = banner();
    ASSERT_NE(drawn, nullptr);
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    EXPECT_NEAR(drawn->rect.x + drawn->rect.width / 2, w / 2, 0.5f);
    EXPECT_NEAR(drawn->rect.yMax(), h, 0.5f) << "on the bottom edge";
    EXPECT_GE(drawn->rect.x, 0.0f);
    // The small allowance absorbs float rounding. The 200-pixel-wide case is the tightest one for
    // the two side limits.
    EXPECT_LE(drawn->rect.xMax(), w + 0.01f);
    EXPECT_GT(drawn->rect.height, 0.0f);
    EXPECT_LT(drawn->rect.height, h / 6) << "a strip, not a cover";
}

INSTANTIATE_TEST_SUITE_P(Adverts, TestBannerPlace,
                         ::testing::Values(ScreenCase{"Design", 1024, 768}, ScreenCase{"Laptop", 1280, 720},
                                           ScreenCase{"WidePhone", 2400, 1080}, ScreenCase{"Narrow", 200, 768}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Drives the service without an engine, so the GUI frame and pass have to be opened by hand before
// drawing. Even an explicit show after initialize must draw nothing.
TEST(OfflineAdService, IsNeverReadyAndShowsNothing) {
    OfflineAdService offline;
    offline.initialize({"timberline", false});
    EXPECT_FALSE(offline.isReady("banner"));
    offline.show("banner", AdPosition::bottomCenter);
    Gui gui;
    gui.beginFrame({}, 1024, 768);
    gui.beginPass();
    offline.draw(gui);
    EXPECT_TRUE(gui.drawList().empty());
}

// The early show is dropped, not remembered, so a caller has to ask for the banner again once the
// service is ready.
TEST(TestAdService, IsReadyOnlyOnceStarted) {
    TestAdService service;
    EXPECT_FALSE(service.isReady("banner"));
    service.show("banner", AdPosition::bottomCenter);
    EXPECT_FALSE(service.bannerShown()) << "a placement that is not ready is ignored";
    service.initialize({"timberline", false});
    EXPECT_TRUE(service.isReady("banner"));
}

}  // namespace
}  // namespace tl
