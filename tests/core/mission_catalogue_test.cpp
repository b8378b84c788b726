// The mission tables against hand-picked rows, and the lookups at their edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/mission_catalogue.hpp"
#include "core/pref_keys.hpp"

namespace tl {
namespace {

TEST(MissionCatalogue, MapLevelOneIsFreeAndHuntsABear) {
    const MapMission* m = mapMission(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->description, "Hunt One Bear by Sniper Gun.");
    EXPECT_EQ(m->hint, "Hunt One Bear by sniper gun.");
    EXPECT_EQ(m->target, 1);
    EXPECT_EQ(m->reward, 300);
    EXPECT_EQ(m->price, 0);
    EXPECT_EQ(m->flag, "BearLevel1");
    EXPECT_EQ(m->flagGroup, 1);
    EXPECT_EQ(m->scene, "Level1");
}

TEST(MissionCatalogue, MapLevelThreeShowsOneSpellingAndHandsOverAnother) {
    const MapMission* m = mapMission(3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->description, "Hunt One Flyying Duck by Sniper Gun.");
    EXPECT_EQ(m->hint, "Hunt One Flying Duck by sniper gun.");
    EXPECT_EQ(m->flag, "DuckLevel1");
    EXPECT_EQ(m->scene, "Level3");
}

TEST(MissionCatalogue, MapLevelsNineAndTenDifferOnlyInRewardPriceAndFlag) {
    const MapMission* nine = mapMission(9);
    const MapMission* ten = mapMission(10);
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(nine->description, ten->description);
    EXPECT_EQ(nine->hint, "Hunt Two Stag's by sniper gun.");
    EXPECT_EQ(nine->hint, ten->hint);
    EXPECT_EQ(nine->target, ten->target);
    EXPECT_EQ(nine->scene, ten->scene);
    EXPECT_EQ(nine->reward, 1300);
    EXPECT_EQ(ten->reward, 1400);
    EXPECT_EQ(nine->price, 2500);
    EXPECT_EQ(ten->price, 2800);
    EXPECT_EQ(nine->flag, "Staglevel2");
    EXPECT_EQ(ten->flag, "Staglevel3");
}

TEST(MissionCatalogue, MapLevelTwentyFiveIsTheLastSnowLevel) {
    const MapMission* m = mapMission(25);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hint, "Hunt Four Lion's by Sniper Gun.");
    EXPECT_EQ(m->target, 4);
    EXPECT_EQ(m->reward, 6000);
    EXPECT_EQ(m->price, 15000);
    EXPECT_EQ(m->flag, "Lion_Snow_Level2");
    EXPECT_EQ(m->flagGroup, 5);
    EXPECT_EQ(m->scene, "Level9");
}

TEST(MissionCatalogue, MapLookupOutsideTheMapFindsNothing) {
    EXPECT_EQ(mapMission(0), nullptr);
    EXPECT_EQ(mapMission(26), nullptr);
    EXPECT_EQ(defaultMapLevelTime(0), 0);
    EXPECT_EQ(defaultMapLevelTime(26), 0);
}

TEST(MissionCatalogue, EveryMapLevelIsNumberedInOrderHasATimeAndItsFlagIsInItsGroup) {
    int expected = 1;
    for (const MapMission& m : mapMissions()) {
        EXPECT_EQ(m.level, expected++);
        EXPECT_GT(defaultMapLevelTime(m.level), 0) << "map level " << m.level;
        EXPECT_EQ(m.price > 0, m.level > 1) << "only level 1 is free";
        const auto group = keys::mapFlagGroup(m.flagGroup);
        EXPECT_NE(std::find(group.begin(), group.end(), m.flag), group.end())
            << m.flag << " is not in group " << m.flagGroup;
    }
    EXPECT_EQ(expected, kMapLevelCount + 1);
}

TEST(MissionCatalogue, StagLevelSixRaisesItsOwnCounterToSeven) {
    const AnimalMission* m = animalMission(Animal::stag, 6);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hint, "Hunt Four Stag's by sniper gun.");
    EXPECT_EQ(m->target, 4);
    EXPECT_EQ(m->timeLimit, 30);
    EXPECT_EQ(m->scene, "Level6");
    EXPECT_TRUE(m->otherFlagsCleared.empty());
    EXPECT_EQ(m->completionRaise, 7);
}

TEST(MissionCatalogue, OnlyStagLevelSixRaisesACounter) {
    for (Animal animal : kAllAnimals) {
        for (const AnimalMission& m : animalMissions(animal)) {
            const bool stagSix = animal == Animal::stag && m.level == 6;
            EXPECT_EQ(m.completionRaise != 0, stagSix) << animalName(animal) << " " << m.level;
        }
    }
}

TEST(MissionCatalogue, StagLevelOneClearsFiveRabbitFlags) {
    const AnimalMission* m = animalMission(Animal::stag, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->scene, "Level6");
    EXPECT_EQ(std::vector<std::string_view>(m->otherFlagsCleared.begin(), m->otherFlagsCleared.end()),
              (std::vector<std::string_view>{"RabbitLevel1", "RabbitLevel2", "RabbitLevel4", "RabbitLevel6",
                                             "RabbitLevel7"}));
}

TEST(MissionCatalogue, BoarLevelThreeClearsTheNightWolves) {
    const AnimalMission* m = animalMission(Animal::boar, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hint, "Hunt Two Boar's by sniper gun.");
    EXPECT_EQ(m->target, 2);
    EXPECT_EQ(m->timeLimit, 25);
    EXPECT_EQ(m->scene, "Level1");
    EXPECT_EQ(std::vector<std::string_view>(m->otherFlagsCleared.begin(), m->otherFlagsCleared.end()),
              (std::vector<std::string_view>{"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8"}));
}

TEST(MissionCatalogue, TargetsAreNotMonotonic) {
    EXPECT_EQ(animalMission(Animal::wolf, 2)->target, 3);
    EXPECT_EQ(animalMission(Animal::wolf, 3)->target, 2);
    EXPECT_EQ(animalMission(Animal::duck, 6)->target, 8);
    EXPECT_EQ(animalMission(Animal::duck, 7)->target, 6);
}

TEST(MissionCatalogue, DuckLevelEightHuntsTenInAMinute) {
    const AnimalMission* m = animalMission(Animal::duck, 8);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hint, "Hunt Ten Duck's by sniper gun.");
    EXPECT_EQ(m->target, 10);
    EXPECT_EQ(m->timeLimit, 60);
    EXPECT_EQ(m->scene, "Level3");
}

TEST(MissionCatalogue, EveryAnimalListHoldsItsEightLevelsAndClearsOnlyForeignFlags) {
    for (Animal animal : kAllAnimals) {
        int expected = 1;
        for (const AnimalMission& m : animalMissions(animal)) {
            EXPECT_EQ(m.animal, animal);
            EXPECT_EQ(m.level, expected++);
            EXPECT_GE(m.target, 1);
            for (std::string_view flag : m.otherFlagsCleared) {
                EXPECT_FALSE(flag.starts_with(keys::animalLevelFlagWord(animal)))
                    << animalName(animal) << " " << m.level << " lists its own flag " << flag;
            }
        }
        EXPECT_EQ(expected, kLevelsPerAnimal + 1);
        EXPECT_EQ(animalMission(animal, 0), nullptr);
        EXPECT_EQ(animalMission(animal, 9), nullptr);
    }
}

}  // namespace
}  // namespace tl
