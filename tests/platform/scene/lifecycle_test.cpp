// Component callbacks in frame order, activation, spawning and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/scene/engine.hpp"
#include "support/case_name.hpp"
#include "support/probe_component.hpp"

namespace tl {
namespace {

using testing::ProbeComponent;

class LifecycleTest : public ::testing::Test {
protected:
    void load(SceneBuilder build) {
        engine.scenes().add("Test", 0, std::move(build));
        ASSERT_TRUE(engine.loadSceneNow("Test"));
    }
    // The journal and label are set after the component is added, which is early enough inside a
    // scene builder, where callbacks wait until the build is over. On an active object in a
    // running scene, wake and enable would run inside addComponent, before these fields are set;
    // pass them to the constructor there.
    ProbeComponent& probe(SceneObject& object, const std::string& label) {
        auto& p = object.addComponent<ProbeComponent>();
        p.journal = &journal;
        p.label = label;
        return p;
    }

    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST_F(LifecycleTest, SceneComponentsWakeAfterTheBuildThenStartBeforeTheirFirstUpdate) {
    load([this](Scene& scene) {
        probe(scene.createObject("a"), "a");
        probe(scene.createObject("b"), "b");
        // Marks the end of the builder. Its place at the head of the journal shows that adding
        // components during the build ran none of their callbacks.
        journal.push_back("built");
    });
    engine.frame(1.0f / 60.0f);
    // Wake and enable come in pairs, object by object. Start, update and late each go through both
    // objects before the next phase begins, so b has started by the time a updates.
    const std::vector<std::string> expected = {"built",    "a:wake",   "a:enable", "b:wake", "b:enable", "a:start",
                                               "b:start",  "a:update", "b:update", "a:late", "b:late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    load([this](Scene& scene) {
        auto& o = scene.createObject("sleeper");
        probe(o, "s");
        // Switched off before the build ends, so the probe is not woken with the scene. Its wake
        // is put off until the object is first activated.
        o.setActive(false);
    });
    engine.frame(0.016f);
    // Covers both the load and a whole frame: not even wake was reported.
    EXPECT_TRUE(journal.empty());
    engine.scene().findIncludingInactive("sleeper")->setActive(true);
    engine.frame(0.016f);
    const std::vector<std::string> expected = {"s:wake", "s:enable", "s:start", "s:update", "s:late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildren) {
    load([this](Scene& scene) {
        auto& parent = scene.createObject("parent");
        auto& child = scene.createObject("child", &parent.transform());
        probe(child, "c");
    });
    engine.frame(0.016f);
    // Drops the wake, enable and first frame's lines, so that what remains comes from the
    // deactivation alone.
    journal.clear();
    auto* parent = engine.scene().find("parent");
    parent->setActive(false);
    engine.frame(0.016f);
    // One disable and nothing else: the child gets no update or late call in this frame, and it is
    // not destroyed.
    EXPECT_EQ(journal, std::vector<std::string>{"c:disable"});
    EXPECT_EQ(engine.scene().find("child"), nullptr) << "find sees active objects only";
    EXPECT_NE(engine.scene().findIncludingInactive("child"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    struct Adder : ComponentOf<Adder> {
        std::vector<std::string>* journal = nullptr;
        bool added = false;
        void onUpdate() override {
            if (added) return;
            added = true;
            // The journal and label go through the constructor because wake and enable run before
            // addComponent returns. Setting them afterwards would lose both lines.
            object().addComponent<ProbeComponent>(journal, "late");
        }
    };
    load([this](Scene& scene) { scene.createObject("o").addComponent<Adder>().journal = &journal; });
    engine.frame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:wake", "late:enable"}))
        << "woken at once, but it does not run in the frame it was added";
    engine.frame(0.016f);
    // The second frame adds start, update and late in that order, so a component added late still
    // starts before it first updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:wake", "late:enable", "late:start", "late:update", "late:late"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndEmptiesHandles) {
    load([this](Scene& scene) { probe(scene.createObject("doomed"), "d"); });
    engine.frame(0.016f);
    // This pointer dangles once the frame below has run. The two handles are what the test may
    // still ask after that.
    SceneObject* doomed = engine.scene().find("doomed");
    Handle<SceneObject> objectHandle(doomed);
    Handle<ProbeComponent> componentHandle(doomed->getComponent<ProbeComponent>());
    journal.clear();
    engine.scene().destroy(*doomed);
    EXPECT_TRUE(objectHandle) << "still there until the end of the frame";
    engine.frame(0.016f);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    // There is no update or late line, so an object already marked for destruction is passed over
    // by the frame that frees it. Disable comes before destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"d:disable", "d:destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    load([](Scene& scene) { scene.createObject("later"); });
    Handle<SceneObject> later(engine.scene().find("later"));
    engine.scene().destroy(*later, 0.5f);
    // With the scale at zero, 60 frames add no game time, so the delay of 0.5 s does not begin to
    // run down.
    engine.time().timeScale = 0.0f;
    engine.run(60, 1.0f / 60.0f);
    EXPECT_TRUE(later) << "a paused game keeps delayed objects";
    engine.time().timeScale = 1.0f;
    // 29 frames make about 0.483 s, just short of the delay, and the two after them make about
    // 0.517 s. The test steps over frame 30, where rounding in the summed time could decide either
    // way.
    engine.run(29, 1.0f / 60.0f);
    EXPECT_TRUE(later);
    engine.run(2, 1.0f / 60.0f);
    EXPECT_FALSE(later);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    load([this](Scene& scene) { probe(scene.createObject("o"), "p"); });
    auto* object = engine.scene().find("o");
    engine.scene().destroy(*object->getComponent<ProbeComponent>());
    // The component is removed by the end of this frame. The object pointer stays valid because
    // the object itself was not destroyed.
    engine.frame(0.016f);
    EXPECT_EQ(object->getComponent<ProbeComponent>(), nullptr);
    EXPECT_NE(engine.scene().find("o"), nullptr);
}

// Holds one handle into the copied tree and one out of it. Both go through the map, which moves a
// handle whose target was copied along and leaves the other as it was.
struct Pointer : ComponentOf<Pointer> {
    Handle<SceneObject> target;
    Handle<SceneObject> outside;
    void remapReferences(const CloneMap& map) override {
        map.remap(target);
        map.remap(outside);
    }
};

TEST_F(LifecycleTest, SpawnCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    load([](Scene& scene) {
        auto& world = scene.createObject("world");
        auto& prototype = scene.createObject("bullet");
        auto& tip = scene.createObject("tip", &prototype.transform());
        tip.transform().setLocalPosition({0, 0, 1});
        auto& pointer = prototype.addComponent<Pointer>();
        pointer.target = Handle<SceneObject>(tip);
        pointer.outside = Handle<SceneObject>(world);
        prototype.addComponent<ProbeComponent>();
        prototype.setTag("Bullet");
        // The template is inactive, so its own probe does not run, yet the spawned copy comes out
        // active.
        prototype.setActive(false);
    });
    const SceneObject& prototype = *engine.scene().findIncludingInactive("bullet");
    SceneObject& copy = engine.scene().spawn(prototype, Vec3(5, 0, 0), euler(0, 90, 0));
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.tag(), "Bullet");
    auto* pointer = copy.getComponent<Pointer>();
    ASSERT_NE(pointer->target.get(), nullptr);
    // Without the remap the target would still be the template's own tip, whose parent is the
    // template and not the copy.
    EXPECT_EQ(&pointer->target->transform().parent()->object(), &copy) << "inner reference follows the copy";
    EXPECT_EQ(pointer->outside.get(), engine.scene().find("world")) << "outer reference stays";
    // The tip sits at (0, 0, 1) below its parent. A turn of 90 degrees about y takes that to (1,
    // 0, 0), and the copy stands at (5, 0, 0), so the tip ends up at (6, 0, 0).
    const Vec3 tipWorld = pointer->target->transform().position();
    EXPECT_NEAR(tipWorld.x, 6.0f, 1e-5f) << "child keeps its local pose under the turned copy";
    EXPECT_NEAR(tipWorld.z, 0.0f, 1e-5f);

    engine.frame(0.016f);
    // The copy was spawned between frames, so it starts and updates in the very next one.
    EXPECT_EQ(copy.getComponent<ProbeComponent>()->updates, 1);
    EXPECT_EQ(prototype.getComponent<ProbeComponent>()->updates, 0) << "the inactive template never runs";
}

TEST_F(LifecycleTest, SetEnabledCallsEnableAndDisable) {
    load([this](Scene& scene) { probe(scene.createObject("o"), "p"); });
    auto* p = engine.scene().findComponent<ProbeComponent>();
    engine.frame(0.016f);
    journal.clear();
    p->setEnabled(false);
    engine.frame(0.016f);
    p->setEnabled(true);
    engine.frame(0.016f);
    // The frame run while disabled leaves no line. Enabling again brings neither a second wake nor
    // a second start, since those belong to the component's first time.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "p:enable", "p:update", "p:late"}));
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
    load([](Scene& scene) {
        auto& rig = scene.createObject("Player");
        rig.setTag("Player");
        scene.createObject("Camera", &rig.transform());
        // A second "Camera", this one without a parent. The path "Player/Camera" must lead to the
        // child and not to this one.
        scene.createObject("Camera");
    });
    Scene& scene = engine.scene();
    EXPECT_EQ(scene.find("Player/Camera")->transform().parent()->object().name(), "Player");
    EXPECT_EQ(scene.findWithTag("Player")->name(), "Player");
    EXPECT_EQ(scene.find("Player/Nothing"), nullptr);
    // Both cameras count, because an object that was given no tag answers to "Untagged". The rig
    // does not, as it was tagged "Player".
    EXPECT_EQ(scene.findAllWithTag("Untagged").size(), 2u);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

/// Two objects "a" and "b" in a loaded scene, for watching the scene's pose epoch.
class PoseEpochTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", 0, [](Scene& scene) {
            scene.createObject("a");
            scene.createObject("b");
        });
        ASSERT_TRUE(engine.loadSceneNow("Test"));
    }
    SceneObject& a() { return *engine.scene().find("a"); }
    SceneObject& b() { return *engine.scene().find("b"); }

    Engine engine;
};

// One row of the table below. The change gets both objects so that a row can relate them, as the
// parenting row does.
struct PoseChange {
    const char* name;
    std::function<void(SceneObject& a, SceneObject& b)> change;
};
// googletest finds this by argument lookup and prints the row's name in its messages. Without it,
// the struct would be shown as raw bytes.
void PrintTo(const PoseChange& c, std::ostream* os) { *os << c.name; }

class PoseEpochChange : public PoseEpochTest, public ::testing::WithParamInterface<PoseChange> {};

TEST_P(PoseEpochChange, GrowsTheEpoch) {
    const uint64_t before = engine.scene().poseEpoch();
    GetParam().change(a(), b());
    // Asks just for growth, not for a step of one, so a change may raise the epoch more than once.
    EXPECT_GT(engine.scene().poseEpoch(), before);
}

// The last row changes a layer, which moves nothing, but the epoch has to grow for it too. Code
// that relies on an unchanged epoch may thus count on unchanged layers as well as poses.
INSTANTIATE_TEST_SUITE_P(
    Changes, PoseEpochChange,
    ::testing::Values(PoseChange{"Position", [](SceneObject& a, SceneObject&) { a.transform().setPosition({1, 2, 3}); }},
                      PoseChange{"LocalRotation",
                                 [](SceneObject& a, SceneObject&) { a.transform().setLocalEulerAngles({0, 45, 0}); }},
                      PoseChange{"Scale", [](SceneObject& a, SceneObject&) { a.transform().setLocalScale({2, 2, 2}); }},
                      PoseChange{"Rotate", [](SceneObject& a, SceneObject&) { a.transform().rotate({0, 10, 0}); }},
                      PoseChange{"LookAt", [](SceneObject& a, SceneObject&) { a.transform().lookAt({5, 0, 5}); }},
                      PoseChange{"Parent",
                                 [](SceneObject& a, SceneObject& b) { b.transform().setParent(&a.transform()); }},
                      PoseChange{"Layer", [](SceneObject& a, SceneObject&) { a.setLayer(8); }}),
    testing::CaseName{});

TEST_F(PoseEpochTest, ReadingPosesAndRunningEmptyFramesLeaveItAlone) {
    // Gives b a pose that depends on a parent, so reading it involves both objects. It comes
    // before the epoch is noted because parenting itself makes the epoch grow.
    b().transform().setParent(&a().transform());
    const uint64_t before = engine.scene().poseEpoch();
    (void)a().transform().position();
    (void)b().transform().rotation();
    engine.frame(0.016f);
    EXPECT_EQ(engine.scene().poseEpoch(), before);
}

}  // namespace
}  // namespace tl
