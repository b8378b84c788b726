// The engine's saves: a frame hands the changed prefs over and never waits for the disk; shutdown waits for the last commit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/prefs/memory_store.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

using namespace std::chrono_literals;
using testing::MemoryStore;

class EngineSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", 0, [](Scene& scene) { scene.createObject("thing"); });
        ASSERT_TRUE(engine.loadSceneNow("Test"));
        engine.prefs().setStore(store);
        engine.prefs().open("prefs.json");
    }

    MemoryStore store;
    Engine engine;
};

TEST_F(EngineSavesTest, FramesRunOnWhileTheDiskIsSlow) {
    store.holdReplaces();
    engine.prefs().setInt("Earnings", 600);
    engine.frame(1.0f / 60.0f);
    store.waitUntilHeld();
    // The writer is stuck in its commit; frames, reads and writes go on.
    for (int frame = 0; frame < 30; ++frame) {
        engine.prefs().setInt("frame", frame + 1);
        engine.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine.time().frameCount, 31);
    EXPECT_EQ(engine.prefs().getInt("frame"), 30);
    EXPECT_FALSE(store.has("prefs.json"));

    auto quit = std::async(std::launch::async, [&] { engine.shutdown(); });
    EXPECT_EQ(quit.wait_for(50ms), std::future_status::timeout) << "shutdown waits for the commit under way";
    store.release();
    quit.get();
    EXPECT_EQ(store.file("prefs.json"), "{\n  \"Earnings\": 600,\n  \"frame\": 30\n}\n");
}

TEST_F(EngineSavesTest, AFrameWithoutChangesHandsNothingOver) {
    engine.prefs().setInt("Gun", 2);
    engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(engine.prefs().waitForSaves());
    for (int frame = 0; frame < 10; ++frame) engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(engine.prefs().waitForSaves());
    EXPECT_EQ(store.replaced().size(), 1u);
}

}  // namespace
}  // namespace tl
