// Finding objects by tag: the first active, live object with the tag in creation order, as
// objects are tagged, retagged, spawned, destroyed and kept across loads.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/engine.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Checks tag lookup by changing a small scene and comparing the names found with a list worked out
// beforehand. Each case carries a function that alters the engine; the parameterized test runs it,
// collects every match, then requires the single lookup to agree with the front of that list, or
// to be null when the list is empty. The expected lists rest on the order in which the fixture's
// scene creates its objects.
struct TagCase {
    const char* name;
    std::function<void(Engine&)> change;
    std::vector<std::string> expected;  // names of findAllWithTag("Stop"), first = findWithTag
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case. Without
// it the parameter would be printed as raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name << ": " << c.expected.size() << " found";
}

class SceneTags : public ::testing::TestWithParam<TagCase> {
protected:
    void SetUp() override {
        engine.scenes().add("Field", 0, [](Scene& s) {
            // Creation order is a, b, c and then "plain", which is given no tag here and so keeps
            // the default one.
            for (const char* name : {"a", "b", "c"}) s.createObject(name).setTag("Stop");
            s.createObject("plain");
        });
        engine.scenes().add("Next", 1, [](Scene& s) { s.createObject("n").setTag("Stop"); });
        ASSERT_TRUE(engine.loadSceneNow("Field"));
    }
    Engine engine;
};

// Looks among inactive objects too, so a case may name an object whatever its state. The result is
// dereferenced unchecked, so the name must exist.
SceneObject& object(Engine& e, const char* name) { return *e.scene().findIncludingInactive(name); }

TEST_P(SceneTags, FindsTheTaggedInCreationOrder) {
    const TagCase& c = GetParam();
    c.change(engine);
    std::vector<std::string> names;
    for (SceneObject* o : engine.scene().findAllWithTag("Stop")) names.push_back(o->name());
    EXPECT_EQ(names, c.expected);
    SceneObject* first = engine.scene().findWithTag("Stop");
    if (c.expected.empty()) {
        EXPECT_EQ(first, nullptr);
    } else {
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->name(), c.expected.front());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneTags,
    ::testing::Values(
        TagCase{"AsBuilt", [](Engine&) {}, {"a", "b", "c"}},
        TagCase{"RetaggedAway", [](Engine& e) { object(e, "a").setTag("Other"); }, {"b", "c"}},
        TagCase{"RetaggedBackKeepsCreationOrder",
                [](Engine& e) {
                    object(e, "a").setTag("Other");
                    object(e, "a").setTag("Stop");
                },
                {"a", "b", "c"}},
        TagCase{"AnOlderObjectTaggedLaterComesFirst",
                [](Engine& e) {
                    object(e, "a").setTag("Other");
                    object(e, "plain").setTag("Stop");
                    // Tagging order would give b, c, plain, a. Creation order gives a, b, c,
                    // plain, which is what the case expects.
                    object(e, "a").setTag("Stop");
                },
                {"a", "b", "c", "plain"}},
        TagCase{"Inactive", [](Engine& e) { object(e, "b").setActive(false); }, {"a", "c"}},
        TagCase{"MarkedForDestruction", [](Engine& e) { e.scene().destroy(object(e, "a")); }, {"b", "c"}},
        TagCase{"DestroyedAtTheFrameEnd",
                [](Engine& e) {
                    e.scene().destroy(object(e, "a"));
                    // The frame carries out the destruction. The answer must stay the same as for
                    // an object that is only marked.
                    e.frame(0.02f);
                },
                {"b", "c"}},
        TagCase{"SpawnedCopiesCarryTheTag",
                [](Engine& e) { e.scene().spawn(object(e, "b")).setName("copy"); },
                {"a", "b", "c", "copy"}},
        TagCase{"KeptAcrossALoad",
                [](Engine& e) {
                    e.scene().keepAcrossLoads(object(e, "c"));
                    // A failed assertion here returns from this function only, and the test body
                    // still goes on to compare the names.
                    ASSERT_TRUE(e.loadSceneNow("Next"));
                },
                {"c", "n"}}),
    testing::CaseName{});

// Being a TEST_F, this runs once without a parameter, so it must not call GetParam.
TEST_F(SceneTags, TheDefaultTagIsFoundAmongEveryObject) {
    SceneObject* plain = engine.scene().findWithTag("Untagged");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "plain");
    EXPECT_EQ(engine.scene().findWithTag("Nobody"), nullptr);
}

}  // namespace
}  // namespace tl
