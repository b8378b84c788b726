// The report's prefs{}: every key once, sorted byte-wise, built in one pass however many keys the store holds.
#include <gtest/gtest.h>

#include <string>

#include "app/report.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {
namespace {

class ReportPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        engine.scenes().add("Test", 0, [](Scene& scene) { scene.createObject("thing"); });
        ASSERT_TRUE(engine.loadSceneNow("Test"));
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    Engine engine;
};

TEST_F(ReportPrefsTest, KeysComeSortedByteWiseWithTheirValues) {
    for (const auto& [key, value] : {std::pair<const char*, int>{"b", 2}, {"B", -1}, {"a", 1}, {"Earnings", 600}}) {
        engine.prefs().setInt(key, value);
    }
    EXPECT_EQ(buildReport(engine)["prefs"].dump(), R"({"B":-1,"Earnings":600,"a":1,"b":2})");
}

// A search per key made this quadratic: 80,000 keys took 10 s and millions never finished.
TEST_F(ReportPrefsTest, AHundredThousandKeysAllAppearOnceInOrder) {
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i) {
        std::string key = "key";
        key += std::to_string(i);
        engine.prefs().setInt(key, i + 1);
    }
    const auto prefs = buildReport(engine)["prefs"];
    ASSERT_EQ(prefs.size(), static_cast<std::size_t>(count));
    std::string previous;
    for (const auto& [key, value] : prefs.items()) {
        ASSERT_LT(previous, key);
        ASSERT_EQ(value.get<int>(), std::stoi(key.substr(3)) + 1) << key;
        previous = key;
    }
}

}  // namespace
}  // namespace tl
