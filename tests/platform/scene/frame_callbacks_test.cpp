// The frame's callback lists: order across objects, what a pass does with components switched,
// made or destroyed during it, the cached active state, and loads asked for mid-frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/engine.hpp"
#include "support/probe_component.hpp"

namespace tl {
namespace {

using testing::ProbeComponent;

// Runs `action` once, from its first update.
struct OnFirstUpdate : ComponentOf<OnFirstUpdate> {
    std::function<void()> action;
    // Spent by the first update even when no action is set. A test that runs a warm-up frame
    // before choosing its action must therefore set this back to false, or the action would not
    // run.
    bool done = false;
    void onUpdate() override {
        if (done) return;
        done = true;
        if (action) action();
    }
};

// Overrides nothing the frame calls every frame.
struct DataOnly : ComponentOf<DataOnly> {
    int value = 0;
};

class FrameCallbacksTest : public ::testing::Test {
protected:
    // Registers the builder under one name and makes it the current scene at once. A failed ASSERT
    // leaves just this helper, not the test that called it, and it needs the void return type.
    void load(SceneBuilder build) {
        engine.scenes().add("Test", 0, std::move(build));
        ASSERT_TRUE(engine.loadSceneNow("Test"));
    }
    ProbeComponent& probe(SceneObject& object, const std::string& label) {
        return object.addComponent<ProbeComponent>(&journal, label);
    }
    // Runs one frame and returns the labels that updated, in order. Clearing first drops wake and
    // enable lines left from setup. The label is what stands before the first colon, so
    // "a1:update" gives "a1" and a label must not contain a colon itself.
    std::vector<std::string> updatesOfFrame() {
        journal.clear();
        engine.frame(0.016f);
        std::vector<std::string> updates;
        for (const std::string& line : journal) {
            if (line.ends_with(":update")) updates.push_back(line.substr(0, line.find(':')));
        }
        return updates;
    }

    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST(FrameCallbackMask, ComponentOfSeesOnlyTheCallbacksATypeOverrides) {
    EXPECT_EQ(overriddenFrameCallbacks<DataOnly>(), 0);
    // The expected mask holds the start bit as well as the update bit, although the type overrides
    // onUpdate alone.
    const CallbackMask update = callbackBit(FrameCallback::update) | callbackBit(FrameCallback::start);
    EXPECT_EQ(overriddenFrameCallbacks<OnFirstUpdate>(), update);
    EXPECT_EQ(overriddenFrameCallbacks<ProbeComponent>(), kAllFrameCallbacks);
}

TEST_F(FrameCallbacksTest, UpdatesRunInObjectOrderThenComponentOrderWhateverTheEnableOrder) {
    load([](Scene& scene) {
        scene.createObject("a");
        scene.createObject("b");
    });
    SceneObject& a = *engine.scene().find("a");
    SceneObject& b = *engine.scene().find("b");
    // The probe on the second object is added first, so the order of enabling is b1, a1, a2 and,
    // after the switch below, b1, a2, a1. Neither matches the expected a1, a2, b1, so a list kept
    // in enable order would fail.
    probe(b, "b1");
    ProbeComponent& a1 = probe(a, "a1");
    probe(a, "a2");
    a1.setEnabled(false);
    a1.setEnabled(true);  // enabled last, but still first in scene order
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"a1", "a2", "b1"}));
}

// The switcher sits between the two probes in scene order. When it updates, the pass has gone by
// "first" but has not reached "last", so one change made at one moment shows both outcomes.
TEST_F(FrameCallbacksTest, AComponentSwitchedOnAheadOfThePassRunsInItAndOneBehindWaits) {
    load([](Scene& scene) {
        scene.createObject("first");
        scene.createObject("switcher");
        scene.createObject("last");
    });
    ProbeComponent& first = probe(*engine.scene().find("first"), "first");
    ProbeComponent& last = probe(*engine.scene().find("last"), "last");
    engine.frame(0.016f);  // both started
    first.setEnabled(false);
    last.setEnabled(false);
    // Added after the warm-up frame, so its first update falls in the frame measured next and its
    // flag needs no reset.
    engine.scene().find("switcher")->addComponent<OnFirstUpdate>().action = [&] {
        first.setEnabled(true);
        last.setEnabled(true);
    };
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"last"}));
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"first", "last"}));
}

// The killer is first in scene order, so x, y and z are still ahead of the pass when it acts. Each
// of them leaves in a different way, and w stands behind the gaps to show that the walk neither
// stops nor skips a live component.
TEST_F(FrameCallbacksTest, ComponentsSwitchedOffDeactivatedOrDestroyedDuringThePassAreSkippedAndTheRestRun) {
    load([](Scene& scene) {
        for (const char* name : {"killer", "x", "y", "z", "w"}) scene.createObject(name);
    });
    auto& killer = engine.scene().find("killer")->addComponent<OnFirstUpdate>();
    ProbeComponent& x = probe(*engine.scene().find("x"), "x");
    probe(*engine.scene().find("y"), "y");
    ProbeComponent& z = probe(*engine.scene().find("z"), "z");
    probe(*engine.scene().find("w"), "w");
    engine.frame(0.016f);
    // The warm-up frame used up the flag with no action set, so it is armed again here for the
    // measured frame.
    killer.done = false;
    killer.action = [&] {
        x.setEnabled(false);
        engine.scene().destroy(z.object());  // freed at the end of the frame, silent until then
        engine.scene().find("y")->setActive(false);
    };
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"w"}));
    // The object is gone once the frame has returned, so the reference z must not be used from
    // here on.
    EXPECT_EQ(engine.scene().find("z"), nullptr);
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"w"}));
}

// The new probe is added in the middle of the pass, behind the maker in scene order. Unlike a
// component switched on ahead of the pass, it gets no update in that frame and its first one in
// the next.
TEST_F(FrameCallbacksTest, ObjectsMadeDuringAPassWaitForTheNextFrame) {
    load([](Scene& scene) { scene.createObject("maker"); });
    auto& maker = engine.scene().find("maker")->addComponent<OnFirstUpdate>();
    maker.action = [&] {
        SceneObject& made = engine.scene().createObject("made");
        probe(made, "made");
    };
    EXPECT_TRUE(updatesOfFrame().empty());
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"made"}));
}

TEST_F(FrameCallbacksTest, DataOnlyComponentsAreNeverWalkedButStillLiveAndDie) {
    load([](Scene& scene) {
        SceneObject& object = scene.createObject("object");
        object.addComponent<DataOnly>().value = 7;
    });
    engine.run(3, 0.016f);
    SceneObject& object = *engine.scene().find("object");
    // A handle is used because it can be tested after the object is freed, which a plain pointer
    // could not.
    Handle<DataOnly> data(object.getComponent<DataOnly>());
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isActiveAndEnabled());
    engine.scene().destroy(object);
    // Destruction at the end of the frame has to reach the component even though it stands in none
    // of the frame's callback lists.
    engine.frame(0.016f);
    EXPECT_FALSE(data);
}

TEST_F(FrameCallbacksTest, MovingUnderAnInactiveParentStopsUpdatesAndBackResumesThem) {
    load([](Scene& scene) {
        scene.createObject("shelf").setActive(false);
        scene.createObject("item");
    });
    // The shelf was switched off in the builder, and find() sees active objects only.
    SceneObject& shelf = *engine.scene().findIncludingInactive("shelf");
    SceneObject& item = *engine.scene().find("item");
    probe(item, "item");
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"item"}));
    // The item's own active flag is not touched here. Its state changes through the new parent
    // alone, so the cached value and the callback lists must both be brought up to date by the
    // move.
    item.transform().setParent(&shelf.transform(), false);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_TRUE(updatesOfFrame().empty());
    item.transform().setParent(nullptr, false);
    EXPECT_TRUE(item.activeInHierarchy());
    EXPECT_EQ(updatesOfFrame(), (std::vector<std::string>{"item"}));
}

TEST_F(FrameCallbacksTest, ActiveInHierarchyFollowsEveryAncestor) {
    load([](Scene& scene) {
        SceneObject& root = scene.createObject("root");
        SceneObject& middle = scene.createObject("middle", &root.transform());
        scene.createObject("leaf", &middle.transform());
    });
    // All three references are taken while the whole chain is active, because find() would miss
    // them later.
    SceneObject& root = *engine.scene().find("root");
    SceneObject& middle = *engine.scene().find("middle");
    SceneObject& leaf = *engine.scene().find("leaf");
    root.setActive(false);
    EXPECT_FALSE(middle.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The middle object is already inactive through its root, so this changes just its own flag.
    // That flag must be kept: when the root comes back, the leaf stays inactive until the middle
    // is switched on too.
    middle.setActive(false);
    root.setActive(true);
    EXPECT_TRUE(root.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    middle.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

std::string numbered(int i) {
    std::string name = "a";
    name += std::to_string(i);
    return name;
}

// Shared setup and check for two ways of asking for scene "B" from inside an update. A derived
// class supplies the call in request(), and expectDeferredLoad() demands the same outcome of both.
class MidFrameLoadTest : public FrameCallbacksTest {
protected:
    void SetUp() override {
        engine.scenes().add("A", 0, [](Scene& scene) {
            for (int i = 0; i < 50; ++i) scene.createObject(numbered(i));
        });
        engine.scenes().add("B", 1, [](Scene& scene) { scene.createObject("b"); });
        ASSERT_TRUE(engine.loadSceneNow("A"));
        auto& loader = engine.scene().find("a0")->addComponent<OnFirstUpdate>();
        for (int i = 1; i < 50; ++i) probe(*engine.scene().find(numbered(i)), numbered(i));
        // Lets the 49 probes start and uses up the loader's flag while it has no action. The flag
        // is then reset, so the request falls in the frame that expectDeferredLoad() runs.
        engine.frame(0.016f);
        loader.done = false;
        loader.action = [this] { request(); };
    }
    virtual void request() = 0;

    // Scene "A" has 50 objects: a0 carries the loader, which writes no journal, and a1 to a49
    // carry one probe each, hence 49 updates. Switching scenes at the moment of the request would
    // cut that number short.
    void expectDeferredLoad() {
        // Every component after the loader still ran this frame, on the old scene; then B.
        EXPECT_EQ(updatesOfFrame().size(), 49u);
        EXPECT_EQ(engine.scene().name(), "B");
        EXPECT_NE(engine.scene().find("b"), nullptr);
    }
};

class ContextLoadTest : public MidFrameLoadTest {
    void request() override { engine.scene().find("a0")->getComponent<OnFirstUpdate>()->context().loadScene("B"); }
};

TEST_F(ContextLoadTest, ALoadAskedForInAnUpdateWaitsForTheEndOfTheFrame) { expectDeferredLoad(); }

class DriverLoadTest : public MidFrameLoadTest {
    void request() override { loadedAtOnce = engine.loadSceneNow("B"); }

protected:
    // Starts as true, so the later check for false also proves that request() ran and stored its
    // result.
    bool loadedAtOnce = true;
};

TEST_F(DriverLoadTest, AnImmediateLoadFromInsideAFrameIsDeferredAndLogged) {
    expectDeferredLoad();
    EXPECT_FALSE(loadedAtOnce);
    // An ASSERT, because back() on the next line needs at least one entry.
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_NE(engine.log().lines().back().text.find("during a frame"), std::string::npos);
}

}  // namespace
}  // namespace tl
