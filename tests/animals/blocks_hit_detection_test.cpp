// Zone-flag and shared-name hit detection, as tables of flags and names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/zone_hit.hpp"
#include "platform/scene/engine.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {
namespace {

// Checks the two ways an animal learns that it was hit: through the flags and names on its head
// and body zones, and through the one name shared in Hit_BodyState. For zones, a test writes the
// flags on real components, lets refreshZoneFlags copy them into local variables and passes the
// copies with the zones to zoneHit. For the shared name, sharedNameHit compares a key with static
// state, which has to be reset after each test.
struct ZoneCase {
    std::string name;
    bool headshoot;
    std::string headname;
    bool bodyshoot;
    std::string bodyname;
    ZoneHit expected;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class ZoneFlags : public ::testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override {
        engine.scenes().add("Zones", 0, [](Scene& scene) {
            scene.createObject("Head").addComponent<Hit_Head>();
            scene.createObject("Body").addComponent<Hit_Body>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Zones"));
        // The test writes its flags after this frame, so nothing the zones do while starting up
        // can disturb them.
        engine.frame(1.0f / 60.0f);
        head = engine.scene().find("Head")->getComponent<Hit_Head>();
        body = engine.scene().find("Body")->getComponent<Hit_Body>();
    }
    Engine engine;
    Handle<Hit_Head> head;
    Handle<Hit_Body> body;
};

TEST_P(ZoneFlags, TheHeadIsReadFirstAndAloneWhileItsFlagIsUp) {
    const ZoneCase& c = GetParam();
    head->headshoot = c.headshoot;
    head->headname = c.headname;
    body->bodyshoot = c.bodyshoot;
    body->bodyname = c.bodyname;
    // Both copies start false, so a case with a raised flag passes only if the refresh really
    // carried it over.
    bool headshoot = false;
    bool bodyshoot = false;
    refreshZoneFlags(head, body, headshoot, bodyshoot);
    EXPECT_EQ(headshoot, c.headshoot);
    EXPECT_EQ(bodyshoot, c.bodyshoot);
    // The flags come from the refreshed copies, while the names are still held by the zones, so
    // zoneHit needs both.
    EXPECT_EQ(zoneHit("Stag1", headshoot, bodyshoot, head, body), c.expected);
}

// A raised head flag settles the matter alone: with Stag2 on the head and Stag1 on the body, Stag1
// gets none and not body. A matching name counts for nothing while its flag is down.
INSTANTIATE_TEST_SUITE_P(
    Flags, ZoneFlags,
    ::testing::Values(ZoneCase{"NothingHit", false, "", false, "", ZoneHit::none},
                      ZoneCase{"HeadOfThisStag", true, "Stag1", false, "", ZoneHit::head},
                      ZoneCase{"BodyOfThisStag", false, "", true, "Stag1", ZoneHit::body},
                      ZoneCase{"BothInOneFrameCountTheHead", true, "Stag1", true, "Stag1", ZoneHit::head},
                      ZoneCase{"HeadOfAnotherNameHidesTheBody", true, "Stag2", true, "Stag1", ZoneHit::none},
                      ZoneCase{"BodyOfAnotherName", false, "", true, "Stag2", ZoneHit::none},
                      ZoneCase{"NameWithoutFlag", false, "Stag1", false, "Stag1", ZoneHit::none}),
    [](const auto& info) { return info.param.name; });

TEST(ZoneFlagRefresh, AMissingZoneLeavesItsCopyAsItWas) {
    // The copies start true because with false a refresh that cleared them for an empty handle
    // would go unnoticed.
    bool headshoot = true;
    bool bodyshoot = true;
    refreshZoneFlags({}, {}, headshoot, bodyshoot);
    EXPECT_TRUE(headshoot);
    EXPECT_TRUE(bodyshoot);
}

struct NameCase {
    std::string name;
    std::string key;
    std::string lastBodyHit;
    bool expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class SharedName : public ::testing::TestWithParam<NameCase> {
protected:
    // The name is static and outlives the test, so a name left behind could match in whatever test
    // runs next.
    void TearDown() override { Hit_BodyState::reset(); }
};

TEST_P(SharedName, OnlyTheNamesAreCompared) {
    Hit_BodyState::name = GetParam().lastBodyHit;
    EXPECT_EQ(sharedNameHit(GetParam().key), GetParam().expected);
}

// An empty key must not match although the shared name is empty too. Plain equality would report a
// hit before anything was shot.
INSTANTIATE_TEST_SUITE_P(Names, SharedName,
                         ::testing::Values(NameCase{"SameName", "Wolf1", "Wolf1", true},
                                           NameCase{"OtherName", "Wolf1", "Wolf2", false},
                                           NameCase{"NothingHitYet", "Wolf1", "", false},
                                           NameCase{"EmptyKeyNeverMatches", "", "", false},
                                           NameCase{"CaseMatters", "wolf1", "Wolf1", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl
