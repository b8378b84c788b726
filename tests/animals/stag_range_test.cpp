// The stag family on its range: shots, alarms, flight and kills through the real rig and behaviours.
#include "animals/animal_fixture.hpp"
#include "animals/stag_controller.hpp"
#include "animals/stag_walking.hpp"

namespace tl::testing {
namespace {

class StagRange : public AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        load("StagRange");
        frames(2);
    }
};

TEST_F(StagRange, AHeadShotKillsTheStagOnceAsAHeadKill) {
    seconds(0.5);
    shoot("WalkingStagA/body/neck/head");
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::headshoots, 1);
    EXPECT_EQ(DragonCounterState::bodyshoots, 0);
    EXPECT_TRUE(behaviour<StagController_Walking>("WalkingStagA").death);
}

}  // namespace
}  // namespace tl::testing
