// Scene loading by name and index at the end of the frame, and objects kept across loads.
#include <gtest/gtest.h>

#include "platform/scene/engine.hpp"
#include "support/probe_component.hpp"

namespace tl {
namespace {

using testing::ProbeComponent;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each scene builds one object of its own, and by finding it or not the tests tell which
        // scene is standing.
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
        // Without this check a Loader in any other scene would ask for the load again at every
        // update.
        if (scene().name() != "Newmenu") return;
        context().loadScene("Level1");
        sawSceneAfterRequest = scene().name() == "Newmenu";
    }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrame) {
    auto& loader = engine.scene().find("menu")->addComponent<Loader>();
    // The component is destroyed with its scene, so after the frame only the handle may be asked,
    // not the reference.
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
    // The request alone changes nothing; the old scene stands until the frame ends.
    EXPECT_EQ(engine.scene().name(), "Newmenu");
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().name(), "Level1");
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedOnceAndNothingLoads) {
    engine.loadScene("Level99");
    // The repeated request must add no second line, which the count of lines naming the scene
    // checks below.
    engine.loadScene("Level99");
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
    // Lets the probe's first callbacks pass, so that the cleared journal holds only what the load
    // and the frames after it cause.
    engine.frame(0.016f);
    journal.clear();
    engine.loadScene("Level1");
    engine.frame(0.016f);
    EXPECT_NE(engine.scene().find("keeper/child"), nullptr);
    EXPECT_EQ(&probe.scene(), &engine.scene());
    engine.frame(0.016f);
    // One update and one late update for the loading frame and the same for the next: the move
    // adds no callback of its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:update", "p:late", "p:update", "p:late"}));
}

TEST_F(SceneLoadTest, ReloadingTheSameSceneBuildsItAfresh) {
    engine.scene().createObject("stray");
    engine.loadScene("Newmenu");
    // Asking for the scene already loaded is not skipped, so the stray object goes and the menu is
    // built again.
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().find("stray"), nullptr);
    EXPECT_NE(engine.scene().find("menu"), nullptr);
}

// A component that, like the bullet camera, gives the physics step back as its scene goes.
struct StepKeeper : ComponentOf<StepKeeper> {
    // Leaves a trace in the time settings that shows whether the old objects were already
    // destroyed when the observer was told.
    void onDestroy() override { context().setFixedDeltaTime(0.05f); }
};

struct LoadJournal : Engine::LoadObserver {
    std::vector<std::string> seen;
    // Writes the moment, the current scene's name, the physics step with six decimals, and "built"
    // once the new scene's object exists.
    void note(Engine& engine, const char* when) {
        seen.push_back(std::string(when) + " " + engine.scene().name() + " step " +
                       std::to_string(engine.time().fixedDeltaTime) +
                       (engine.scene().find("level") ? " built" : ""));
    }
    void beforeLoad(Engine& engine, const std::string&) override { note(engine, "before"); }
    // The argument names the scene to come, while engine.scene() still carries the old name.
    void betweenScenes(Engine& engine, const std::string& scene) override {
        EXPECT_EQ(scene, "Level1");
        note(engine, "between");
        // What is put in here is what the new scene's objects wake to.
        engine.time().fixedDeltaTime = 0.01f;
    }
    void afterLoad(Engine& engine) override { note(engine, "after"); }
};

TEST_F(SceneLoadTest, TheObserverIsToldBetweenTheOldScenesDestroyAndTheNewScenesBuild) {
    engine.scene().find("menu")->addComponent<StepKeeper>();
    // Three different steps mark the order: 0.02 is set here, 0.05 by the old scene's destroy and
    // 0.01 by the observer, which must survive until after the build.
    engine.time().fixedDeltaTime = 0.02f;
    LoadJournal watcher;
    engine.setLoadObserver(&watcher);
    ASSERT_TRUE(engine.loadSceneNow("Level1"));
    // The watcher is a local and the engine belongs to the fixture, so the pointer must be taken
    // back before the test ends and leaves it dangling.
    engine.setLoadObserver(nullptr);
    const std::vector<std::string> expected = {
        "before Newmenu step 0.020000",
        "between Newmenu step 0.050000",
        "after Level1 step 0.010000 built",
    };
    EXPECT_EQ(watcher.seen, expected);
}

}  // namespace
}  // namespace tl
