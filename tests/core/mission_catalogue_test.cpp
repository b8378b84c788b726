// The mission tables against hand-picked rows, every record on its own, and the lookups at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/mission_catalogue.hpp"
#include "core/pref_keys.hpp"
#include "support/animal_levels.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

using testing::AnimalLevel;
using Flags = std::vector<std::string_view>;

/// Checks a field only when the hand-written row gives it.
template <class T, class U>
void checkField(const std::optional<T>& wanted, const U& actual, const char* field) {
    // Only an empty optional skips the comparison. A wanted 0 counts as given and is checked, as
    // with the price of level 1. The field name goes into the message because every failure is
    // reported from this same line.
    if (wanted) {
        EXPECT_EQ(actual, *wanted) << field;
    }
}

/// A map row as written by hand; a field left empty is not checked.
struct MapRow {
    const char* name;
    // Not optional, because the record is looked up by it.
    int level;
    // A row may leave out any field from here on, and it then stays empty. The fields a row does
    // give must follow this declaration order, as designated initializers require.
    std::optional<std::string_view> description{};
    std::optional<std::string_view> hint{};
    std::optional<int> target{};
    std::optional<int> reward{};
    std::optional<int> price{};
    std::optional<std::string_view> flag{};
    std::optional<int> flagGroup{};
    std::optional<std::string_view> scene{};
};
void PrintTo(const MapRow& c, std::ostream* os) { *os << c.name << ": map level " << c.level; }

class MapRecord : public ::testing::TestWithParam<MapRow> {};

TEST_P(MapRecord, HoldsItsHandPickedValues) {
    const MapRow& row = GetParam();
    const MapMission* m = mapMission(row.level);
    // Ends the test on a failed lookup, since everything below reads through the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->level, row.level);
    checkField(row.description, m->description, "description");
    checkField(row.hint, m->hint, "hint");
    checkField(row.target, m->target, "target");
    checkField(row.reward, m->reward, "reward");
    checkField(row.price, m->price, "price");
    checkField(row.flag, m->flag, "flag");
    checkField(row.flagGroup, m->flagGroup, "flagGroup");
    checkField(row.scene, m->scene, "scene");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MapRecord,
    ::testing::Values(
        MapRow{.name = "LevelOneIsFreeAndHuntsABear", .level = 1, .description = "Hunt One Bear by Sniper Gun.",
               .hint = "Hunt One Bear by sniper gun.", .target = 1, .reward = 300, .price = 0, .flag = "BearLevel1",
               .flagGroup = 1, .scene = "Level1"},
        // The popup shows one spelling, the HUD is handed another.
        MapRow{.name = "LevelThreeShowsOneSpellingAndHandsOverAnother", .level = 3,
               .description = "Hunt One Flyying Duck by Sniper Gun.", .hint = "Hunt One Flying Duck by sniper gun.",
               .flag = "DuckLevel1", .scene = "Level3"},
        MapRow{.name = "LevelNine", .level = 9, .hint = "Hunt Two Stag's by sniper gun.", .reward = 1300,
               .price = 2500, .flag = "Staglevel2"},
        MapRow{.name = "LevelTen", .level = 10, .reward = 1400, .price = 2800, .flag = "Staglevel3"},
        MapRow{.name = "LevelTwentyFiveIsTheLastSnowLevel", .level = 25, .hint = "Hunt Four Lion's by Sniper Gun.",
               .target = 4, .reward = 6000, .price = 15000, .flag = "Lion_Snow_Level2", .flagGroup = 5,
               .scene = "Level9"}),
    testing::CaseName{});

// The two records are compared with each other and not with literals, so an edit to the shared
// description, hint, target or scene has to be made in both. The rows above pin the differing
// values: reward 1300 against 1400, price 2500 against 2800, Staglevel2 against Staglevel3.
TEST(MissionCatalogue, MapLevelsNineAndTenDifferOnlyInRewardPriceAndFlag) {
    const MapMission* nine = mapMission(9);
    const MapMission* ten = mapMission(10);
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(nine->description, ten->description);
    EXPECT_EQ(nine->hint, ten->hint);
    EXPECT_EQ(nine->target, ten->target);
    EXPECT_EQ(nine->scene, ten->scene);
    EXPECT_NE(nine->reward, ten->reward);
    EXPECT_NE(nine->price, ten->price);
    EXPECT_NE(nine->flag, ten->flag);
}

// Wraps the level number so that the case can build its own test name, such as Level7, and have
// its own printer.
struct MapLevelCase {
    int level;
    std::string name() const { return "Level" + std::to_string(level); }
};
void PrintTo(const MapLevelCase& c, std::ostream* os) { *os << "map level " << c.level; }

// Counts up to kMapLevelCount, so raising that constant brings the new levels under test without
// another row here.
std::vector<MapLevelCase> everyMapLevel() {
    std::vector<MapLevelCase> all;
    for (int level = 1; level <= kMapLevelCount; ++level) all.push_back({level});
    return all;
}

class EveryMapLevel : public ::testing::TestWithParam<MapLevelCase> {};

TEST_P(EveryMapLevel, IsListedInOrderHasATimeAndItsFlagIsInItsGroup) {
    const int level = GetParam().level;
    const MapMission* m = mapMission(level);
    ASSERT_NE(m, nullptr);
    // Level n sits at index n - 1, so the list needs at least n entries before the next line may
    // index it.
    ASSERT_GE(mapMissions().size(), static_cast<size_t>(level));
    // Addresses are compared, not contents: the lookup has to point into the very table that
    // mapMissions() lists, and a copy with equal fields would fail.
    EXPECT_EQ(&mapMissions()[static_cast<size_t>(level - 1)], m) << "the list holds the levels in order";
    EXPECT_EQ(m->level, level);
    EXPECT_GT(defaultMapLevelTime(level), 0);
    // The equality works both ways: level 1 must not have a price above 0, and each later level
    // must have one.
    EXPECT_EQ(m->price > 0, level > 1) << "only level 1 is free";
    // The flag must belong to the group that its own record names. A group number without flags,
    // such as 6, gives an empty list, so it fails here just as a misspelled flag does.
    const auto group = keys::mapFlagGroup(m->flagGroup);
    EXPECT_NE(std::find(group.begin(), group.end(), m->flag), group.end())
        << m->flag << " is not in group " << m->flagGroup;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryMapLevel, ::testing::ValuesIn(everyMapLevel()),
                         [](const auto& info) { return info.param.name(); });

// The per-level tests stop at kMapLevelCount, so a surplus record at the end would go unnoticed
// without this count.
TEST(MissionCatalogue, TheMapListsExactlyItsLevels) { EXPECT_EQ(mapMissions().size(), size_t{kMapLevelCount}); }

struct OutsideCase {
    const char* name;
    int level;
};
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name << ": level " << c.level; }

class MapLookupOutside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(MapLookupOutside, FindsNothingAndHasNoTime) {
    EXPECT_EQ(mapMission(GetParam().level), nullptr);
    // A time of 0 stands for no such level. It cannot be mistaken for a real one, because
    // EveryMapLevel demands a time above 0 for each listed level.
    EXPECT_EQ(defaultMapLevelTime(GetParam().level), 0);
}

// 0 and kMapLevelCount + 1 are the nearest misses on either side of the valid range, where an
// off-by-one in the bounds check would show.
INSTANTIATE_TEST_SUITE_P(Levels, MapLookupOutside,
                         ::testing::Values(OutsideCase{"Zero", 0}, OutsideCase{"PastTheLast", kMapLevelCount + 1},
                                           OutsideCase{"Negative", -1}),
                         testing::CaseName{});

/// An animal-list row as written by hand; a field left empty is not checked.
struct AnimalRow {
    const char* name;
    Animal animal;
    int level;
    std::optional<std::string_view> hint{};
    std::optional<int> target{};
    std::optional<int> timeLimit{};
    std::optional<std::string_view> scene{};
    // Left out, the list is not checked. Flags{} is different: it demands that the record clears
    // nothing, as for stag level 6.
    std::optional<Flags> otherFlagsCleared{};
    // The value that the animal's completion counter is raised to; a record holding 0 raises
    // nothing.
    std::optional<int> completionRaise{};
};
void PrintTo(const AnimalRow& c, std::ostream* os) {
    *os << c.name << ": " << animalName(c.animal) << " level " << c.level;
}

class AnimalRecord : public ::testing::TestWithParam<AnimalRow> {};

TEST_P(AnimalRecord, HoldsItsHandPickedValues) {
    const AnimalRow& row = GetParam();
    const AnimalMission* m = animalMission(row.animal, row.level);
    ASSERT_NE(m, nullptr);
    checkField(row.hint, m->hint, "hint");
    checkField(row.target, m->target, "target");
    checkField(row.timeLimit, m->timeLimit, "timeLimit");
    checkField(row.scene, m->scene, "scene");
    // The record's list is copied into a Flags so that both sides have the same type. The
    // comparison then covers the order of the flags as well as their spelling.
    checkField(row.otherFlagsCleared, Flags(m->otherFlagsCleared.begin(), m->otherFlagsCleared.end()),
               "otherFlagsCleared");
    checkField(row.completionRaise, m->completionRaise, "completionRaise");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnimalRecord,
    ::testing::Values(
        AnimalRow{.name = "StagLevelSixRaisesItsOwnCounterToSeven", .animal = Animal::stag, .level = 6,
                  .hint = "Hunt Four Stag's by sniper gun.", .target = 4, .timeLimit = 30, .scene = "Level6",
                  .otherFlagsCleared = Flags{}, .completionRaise = 7},
        AnimalRow{.name = "StagLevelOneClearsFiveRabbitFlags", .animal = Animal::stag, .level = 1, .scene = "Level6",
                  .otherFlagsCleared =
                      Flags{"RabbitLevel1", "RabbitLevel2", "RabbitLevel4", "RabbitLevel6", "RabbitLevel7"}},
        AnimalRow{.name = "BoarLevelThreeClearsTheNightWolves", .animal = Animal::boar, .level = 3,
                  .hint = "Hunt Two Boar's by sniper gun.", .target = 2, .timeLimit = 25, .scene = "Level1",
                  .otherFlagsCleared = Flags{"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8"}},
        AnimalRow{.name = "DuckLevelEightHuntsTenInAMinute", .animal = Animal::duck, .level = 8,
                  .hint = "Hunt Ten Duck's by sniper gun.", .target = 10, .timeLimit = 60, .scene = "Level3"}),
    testing::CaseName{});

// Wolf drops from 3 to 2 between levels 2 and 3, and duck from 8 to 6 between levels 6 and 7. Code
// that uses the targets must not assume that a later level hunts more.
TEST(MissionCatalogue, TargetsAreNotMonotonic) {
    EXPECT_EQ(animalMission(Animal::wolf, 2)->target, 3);
    EXPECT_EQ(animalMission(Animal::wolf, 3)->target, 2);
    EXPECT_EQ(animalMission(Animal::duck, 6)->target, 8);
    EXPECT_EQ(animalMission(Animal::duck, 7)->target, 6);
}

class EveryAnimalLevel : public ::testing::TestWithParam<AnimalLevel> {};

TEST_P(EveryAnimalLevel, IsListedInOrderHuntsSomethingAndClearsOnlyForeignFlags) {
    const AnimalLevel& c = GetParam();
    const AnimalMission* m = animalMission(c.animal, c.level);
    ASSERT_NE(m, nullptr);
    const auto list = animalMissions(c.animal);
    ASSERT_GE(list.size(), static_cast<size_t>(c.level));
    // The same address check as for the map, here within one animal's list: level 3 has to be its
    // element 2.
    EXPECT_EQ(&list[static_cast<size_t>(c.level - 1)], m) << "the list holds the levels in order";
    EXPECT_EQ(m->animal, c.animal);
    EXPECT_EQ(m->level, c.level);
    EXPECT_GE(m->target, 1);
    for (std::string_view flag : m->otherFlagsCleared) {
        // Confirming a level already resets the animal's own flags, so this list is for those of
        // other animals. The test goes by prefix and respects case: stag level 1 may list
        // RabbitLevel1, but nothing that begins with the stag's own flag word.
        EXPECT_FALSE(flag.starts_with(keys::animalLevelFlagWord(c.animal))) << "lists its own flag " << flag;
    }
    const bool stagSix = c.animal == Animal::stag && c.level == 6;
    // Holds in both directions: stag level 6 must raise its counter and the other levels must hold
    // 0. The value 7 itself is pinned by the hand-written row above.
    EXPECT_EQ(m->completionRaise != 0, stagSix) << "only stag level 6 raises a counter";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryAnimalLevel, ::testing::ValuesIn(testing::everyAnimalLevel()),
                         testing::AnimalLevelName{});

struct AnimalCase {
    Animal animal;
};
void PrintTo(const AnimalCase& c, std::ostream* os) { *os << animalName(c.animal); }

class EveryAnimalList : public ::testing::TestWithParam<AnimalCase> {};

TEST_P(EveryAnimalList, HoldsExactlyItsEightLevels) {
    const Animal animal = GetParam().animal;
    EXPECT_EQ(animalMissions(animal).size(), size_t{kLevelsPerAnimal});
    // Levels count from 1, so 0 and kLevelsPerAnimal + 1 lie just outside. Both must give null and
    // not the nearest valid level.
    EXPECT_EQ(animalMission(animal, 0), nullptr);
    EXPECT_EQ(animalMission(animal, kLevelsPerAnimal + 1), nullptr);
}

// The animals are written out by hand, so one added to the enum is covered only once it is listed
// here.
INSTANTIATE_TEST_SUITE_P(Animals, EveryAnimalList,
                         ::testing::Values(AnimalCase{Animal::stag}, AnimalCase{Animal::rabbit},
                                           AnimalCase{Animal::wolf}, AnimalCase{Animal::boar},
                                           AnimalCase{Animal::eagle}, AnimalCase{Animal::duck}),
                         [](const auto& info) { return std::string(animalName(info.param.animal)); });

}  // namespace
}  // namespace tl
