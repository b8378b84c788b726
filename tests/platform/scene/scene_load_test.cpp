// Scene loading by name and index at the end of the frame, and objects kept across loads.
#include <gtest/gtest.h>

#include "platform/scene/engine.hpp"
#include "support/probe_component.hpp"

namespace tl {
namespace {

using testing::ProbeComponent;

// Drives scene changes through a real engine and looks at what the world holds before and after a
// frame. Two scenes are registered, each built by a function that creates one object, "menu" or
// "level", so finding a name tells which builder has run. Each test begins in Newmenu, asks for a
// load, and then has to run a frame before the swap can be seen.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Newmenu", 0, [](Scene& scene) { scene.createObject("menu"); });
        engine.scenes().add("Level1", 1, [](Scene& scene) { scene.createObject("level"); });
        ASSERT_TRUE(engine.loadSceneNow("Newmenu"));
    }
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    Engine engine;
};

struct Loader : ComponentOf<Loader> {
    bool sawSceneAfterRequest = false;
    void onUpdate() override {
        if (scene().name() != "Newmenu") return;
        context().loadScene("Level1");
        sawSceneAfterRequest = scene().name() == "Newmenu";
    }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrame) {
    auto& loader = engine.scene().find("menu")->addComponent<Loader>();
    // The component dies with its scene during the frame, so the reference must not be used after
    // it. The handle can still be tested then.
    Handle<Loader> handle(loader);
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().name(), "Level1");
    EXPECT_EQ(engine.scene().buildIndex(), 1);
    EXPECT_NE(engine.scene().find("level"), nullptr);
    EXPECT_EQ(engine.scene().find("menu"), nullptr);
    EXPECT_FALSE(handle) << "objects of the old scene are gone";
}

TEST_F(SceneLoadTest, LoadByBuildIndex) {
    engine.loadScene(1);
    EXPECT_EQ(engine.scene().name(), "Newmenu");
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().name(), "Level1");
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedOnceAndNothingLoads) {
    engine.loadScene("Level99");
    engine.loadScene("Level99");
    // Only indices 0 and 1 are registered. This request has to leave the scene alone too, but the
    // count below looks only for "Level99".
    engine.loadScene(42);
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().name(), "Newmenu");
    int mentions = 0;
    for (const auto& line : engine.log().lines()) {
        if (line.text.find("Level99") != std::string::npos) ++mentions;
    }
    EXPECT_EQ(mentions, 1);
}

TEST_F(SceneLoadTest, KeptObjectsMoveIntoTheNextSceneWithoutNewCallbacks) {
    auto& keeper = engine.scene().createObject("keeper");
    auto& child = engine.scene().createObject("child", &keeper.transform());
    auto& probe = child.addComponent<ProbeComponent>();
    probe.journal = &journal;
    engine.scene().keepAcrossLoads(child);  // keeps its root, with the whole tree
    engine.frame(0.016f);
    // The frame before this lets the probe get its start-up callbacks over. Clearing afterwards
    // leaves the journal with only what the load and later frames add.
    journal.clear();
    engine.loadScene("Level1");
    engine.frame(0.016f);
    EXPECT_NE(engine.scene().find("keeper/child"), nullptr);
    EXPECT_EQ(&probe.scene(), &engine.scene());
    engine.frame(0.016f);
    // Two frames have run since the clear, each giving one update and one late update. A repeated
    // start-up callback would show as an extra entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:update", "p:late", "p:update", "p:late"}));
}

TEST_F(SceneLoadTest, ReloadingTheSameSceneBuildsItAfresh) {
    engine.scene().createObject("stray");
    engine.loadScene("Newmenu");
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().find("stray"), nullptr);
    EXPECT_NE(engine.scene().find("menu"), nullptr);
}

}  // namespace
}  // namespace tl
