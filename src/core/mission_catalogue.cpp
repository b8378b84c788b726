// The mission tables and their lookups.
#include "core/mission_catalogue.hpp"

#include <array>

namespace tl {

namespace {

// Holds the missions as compile-time tables and finds them by level number. A lookup checks the
// level, subtracts 1 and indexes the table, so the position of a row decides which level it is;
// the `level` and `animal` fields inside a row are not consulted. The results are pointers and
// spans into these constant tables, so they stay valid for the whole program and nobody frees
// them. The lists of foreign flags come first because the animal tables refer to them.
constexpr std::array<std::string_view, 5> kStagClearsRabbits{"RabbitLevel1", "RabbitLevel2", "RabbitLevel4",
                                                             "RabbitLevel6", "RabbitLevel7"};
// Cleared by the five rabbit levels played in "Level5": 1, 2, 4, 6 and 7. The relation runs both
// ways, since stag levels 1, 2 and 7 clear the flags of those five rabbit levels.
constexpr std::array<std::string_view, 3> kRabbitClearsStags{"Staglevel1", "Staglevel2", "Staglevel7"};
// Cleared by wolf levels 5 and 7, the two that load "Level6". The entries must match the key
// spelling exactly, capitals included.
constexpr std::array<std::string_view, 2> kWolfClearsStags{"Staglevel3", "Staglevel6"};
// The boar shares scene "Level4" with wolf levels 1–2 and scene "Level1" with wolf levels 3, 4, 6 and 8.
constexpr std::array<std::string_view, 2> kBoarClearsDayWolves{"Wolflevel1", "Wolflevel2"};
// Wolf levels 5 and 7 are in neither boar list: they load "Level6", which no boar level uses.
constexpr std::array<std::string_view, 4> kBoarClearsNightWolves{"Wolflevel3", "Wolflevel4", "Wolflevel6",
                                                                 "Wolflevel8"};
// An empty span, so the loop over `otherFlagsCleared` in confirmAnimalMission() runs zero times.
constexpr std::span<const std::string_view> kNone{};

// Columns follow the field order of MapMission: level, description, hint, target, reward, price,
// flag, flag group, scene. Each flag must also stand, spelled the same, in the group named beside
// it; otherwise confirmMapMission() would write the whole group 0 and raise nothing. Groups and
// scenes pair up one to one here: 1 with "Level1", 2 with "Level8", 3 with "Level3", 4 with
// "Level6" and 5 with "Level9". A missing last row would still compile and leave a default record
// with level 0 and empty texts.
constexpr std::array<MapMission, kMapLevelCount> kMap{{
    {1, "Hunt One Bear by Sniper Gun.", "Hunt One Bear by sniper gun.", 1, 300, 0, "BearLevel1", 1, "Level1"},
    {2, "Hunt One Rabbit by Sniper Gun.", "Hunt One Rabbit by sniper gun.", 1, 400, 1000, "RabbitLevel1", 2, "Level8"},
    {3, "Hunt One Flyying Duck by Sniper Gun.", "Hunt One Flying Duck by sniper gun.", 1, 600, 1200, "DuckLevel1", 3,
     "Level3"},
    {4, "Hunt One Golden Eagle by Sniper Gun.", "Hunt One Eagle by sniper gun.", 1, 800, 1400, "Eaglelevel2", 4,
     "Level6"},
    {5, "Hunt Two Bear by Sniper Gun.", "Hunt Two Bear by sniper gun.", 2, 900, 1600, "Bearlevel2", 4, "Level6"},
    {6, "Hunt One Wolf by Sniper Gun.", "Hunt One Wolf by sniper gun.", 1, 1000, 1900, "Wolflevel1", 4, "Level6"},
    {7, "Hunt Two Wolf's by Sniper Gun.", "Hunt Two Wolf's by sniper gun.", 2, 1200, 2200, "WolflevelNight", 1,
     "Level1"},
    {8, "Hunt One Stag by Sniper Gun.", "Hunt One Stag by sniper gun.", 1, 1100, 2200, "Staglevel1", 2, "Level8"},
    {9, "Hunt Two Stag by Sniper Gun.", "Hunt Two Stag's by sniper gun.", 2, 1300, 2500, "Staglevel2", 2, "Level8"},
    {10, "Hunt Two Stag by Sniper Gun.", "Hunt Two Stag's by sniper gun.", 2, 1400, 2800, "Staglevel3", 2, "Level8"},
    {11, "Hunt One Lion by Sniper Gun.", "Hunt One Lion by Sniper Gun.", 1, 1500, 3200, "Lionlevel1", 2, "Level8"},
    {12, "Hunt Two Lion by Sniper Gun.", "Hunt Two Lion by Sniper Gun.", 2, 2000, 4000, "Lionlevel2", 2, "Level8"},
    {13, "Hunt Two Wolf's by Sniper Gun.", "Hunt Two Wolf's by Sniper Gun.", 2, 2200, 4500, "Wolflevel2", 4,
     "Level6"},
    {14, "Hunt Four Eagle's by Sniper Gun.", "Hunt Four Eagle's by Sniper Gun.", 4, 2500, 5500, "Eaglelevel4", 4,
     "Level6"},
    {15, "Hunt Three Stag's by Sniper Gun.", "Hunt Three Stag's by Sniper Gun.", 3, 2800, 6500, "Staglevel1Night", 3,
     "Level3"},
    {16, "Hunt One Bear by Sniper Gun.", "Hunt One Bear by Sniper Gun.", 1, 2500, 6500, "Bear_NightLevel1", 1,
     "Level1"},
    {17, "Hunt One Lion by Sniper Gun.", "Hunt One Lion by Sniper Gun.", 1, 2800, 7500, "Lion_NightLevel1", 1,
     "Level1"},
    {18, "Hunt Four Duck's by Sniper Gun.", "Hunt Four Duck's by Sniper Gun.", 4, 3200, 6500, "Ducklevel1Night", 3,
     "Level3"},
    {19, "Hunt Four Stag's by Sniper Gun.", "Hunt Four Stag's by Sniper Gun.", 4, 4000, 7500, "Staglevel4", 2,
     "Level8"},
    {20, "Hunt Two Stag by Sniper Gun.", "Hunt Two Stag by Sniper Gun.", 2, 1500, 8000, "Stag_Snow_Level1", 5,
     "Level9"},
    {21, "Hunt Two Bear's by Sniper Gun.", "Hunt Two Bear's by Sniper Gun.", 2, 2000, 8500, "Bear_Snow_Level1", 5,
     "Level9"},
    {22, "Hunt Two Lion's by Sniper Gun.", "Hunt Two Lion's by Sniper Gun.", 2, 2500, 9500, "Lion_Snow_Level1", 5,
     "Level9"},
    {23, "Hunt Four Stag's by Sniper Gun.", "Hunt Four Stag's by Sniper Gun.", 4, 4000, 11000, "Stag_Snow_Level2", 5,
     "Level9"},
    {24, "Hunt Four Bear's by Sniper Gun.", "Hunt Four Bear's by Sniper Gun.", 4, 5000, 13000, "Bear_Snow_Level2", 5,
     "Level9"},
    {25, "Hunt Four Lion's by Sniper Gun.", "Hunt Four Lion's by Sniper Gun.", 4, 6000, 15000, "Lion_Snow_Level2", 5,
     "Level9"},
}};

// Roughly ten seconds per animal to find and shoot, more where the map's animals come at the player.
constexpr std::array<int, kMapLevelCount> kMapLevelTimes{30, 30, 30, 30, 40, 30, 40, 30, 40, 40, 35, 50, 45,
                                                         60, 50, 35, 35, 60, 60, 45, 50, 50, 60, 60, 60};

// The target number appears twice in a row, as a word in the hint and as the figure after it.
// Nothing ties the two together, so change both. The optional last column is the completion raise;
// rows that omit it get 0, which means no raise.
constexpr std::array<AnimalMission, kLevelsPerAnimal> kStag{{
    {Animal::stag, 1, "Hunt Two Stag's by sniper gun.", 2, 23, "Level6", kStagClearsRabbits},
    {Animal::stag, 2, "Hunt Two Stag's by sniper gun.", 2, 25, "Level3", kStagClearsRabbits},
    {Animal::stag, 3, "Hunt Two Stag's by sniper gun.", 2, 15, "Level5", kNone},
    {Animal::stag, 4, "Hunt Three Stag's by sniper gun.", 3, 20, "Level5", kNone},
    {Animal::stag, 5, "Hunt Four Stag's by sniper gun.", 4, 25, "Level3", kNone},
    // Starting stag level 6 already opens level 7 of the list.
    {Animal::stag, 6, "Hunt Four Stag's by sniper gun.", 4, 30, "Level6", kNone, 7},
    {Animal::stag, 7, "Hunt Seven Stag's by sniper gun.", 7, 35, "Level5", kStagClearsRabbits},
    {Animal::stag, 8, "Hunt Seven Stag's by sniper gun.", 7, 40, "Level3", kNone},
}};

// The scene decides the foreign flags here: rows in "Level5" clear stag flags, rows in "Level2"
// clear none.
constexpr std::array<AnimalMission, kLevelsPerAnimal> kRabbit{{
    {Animal::rabbit, 1, "Hunt One Rabbit by sniper gun.", 1, 25, "Level5", kRabbitClearsStags},
    {Animal::rabbit, 2, "Hunt Three Rabbit by sniper gun.", 3, 30, "Level5", kRabbitClearsStags},
    {Animal::rabbit, 3, "Hunt Two Rabbit by sniper gun.", 2, 28, "Level2", kNone},
    {Animal::rabbit, 4, "Hunt Four Rabbit by sniper gun.", 4, 35, "Level5", kRabbitClearsStags},
    {Animal::rabbit, 5, "Hunt Five Rabbit by sniper gun.", 5, 40, "Level2", kNone},
    {Animal::rabbit, 6, "Hunt Six Rabbit by sniper gun.", 6, 40, "Level5", kRabbitClearsStags},
    {Animal::rabbit, 7, "Hunt Seven Rabbit by sniper gun.", 7, 50, "Level5", kRabbitClearsStags},
    {Animal::rabbit, 8, "Hunt Eight Rabbit by sniper gun.", 8, 60, "Level2", kNone},
}};

// Levels 5 and 6 ask for the same 5 kills in 40 seconds and differ only in scene, and with it in
// the stag flags cleared.
constexpr std::array<AnimalMission, kLevelsPerAnimal> kWolf{{
    {Animal::wolf, 1, "Hunt Two Wolf's by sniper gun.", 2, 23, "Level4", kNone},
    {Animal::wolf, 2, "Hunt Three Wolf's by sniper gun.", 3, 30, "Level4", kNone},
    {Animal::wolf, 3, "Hunt Two Wolf's by sniper gun.", 2, 30, "Level1", kNone},
    {Animal::wolf, 4, "Hunt Three Wolf's by sniper gun.", 3, 40, "Level1", kNone},
    {Animal::wolf, 5, "Hunt Five Wolf's by sniper gun.", 5, 40, "Level6", kWolfClearsStags},
    {Animal::wolf, 6, "Hunt Five Wolf's by sniper gun.", 5, 40, "Level1", kNone},
    {Animal::wolf, 7, "Hunt Six Wolf's by sniper gun.", 6, 50, "Level6", kWolfClearsStags},
    {Animal::wolf, 8, "Hunt Seven Wolf's by sniper gun.", 7, 50, "Level1", kNone},
}};

// The flag list has to follow the scene: "Level4" rows take the day list, "Level1" rows the night
// list. Moving a level to the other scene means swapping its list too.
constexpr std::array<AnimalMission, kLevelsPerAnimal> kBoar{{
    {Animal::boar, 1, "Hunt One Boar by sniper gun.", 1, 23, "Level4", kBoarClearsDayWolves},
    {Animal::boar, 2, "Hunt Two Boar's by sniper gun.", 2, 25, "Level4", kBoarClearsDayWolves},
    {Animal::boar, 3, "Hunt Two Boar's by sniper gun.", 2, 25, "Level1", kBoarClearsNightWolves},
    {Animal::boar, 4, "Hunt Four Boar's by sniper gun.", 4, 30, "Level4", kBoarClearsDayWolves},
    {Animal::boar, 5, "Hunt Four Boar by sniper gun.", 4, 30, "Level1", kBoarClearsNightWolves},
    {Animal::boar, 6, "Hunt Five Boar by sniper gun.", 5, 35, "Level1", kBoarClearsNightWolves},
    {Animal::boar, 7, "Hunt Six Boar by sniper gun.", 6, 40, "Level1", kBoarClearsNightWolves},
    {Animal::boar, 8, "Hunt Seven Boar by sniper gun.", 7, 50, "Level4", kBoarClearsDayWolves},
}};

// Levels 4 and 6 share target and time, 6 kills in 50 seconds, and so do 7 and 8 with 8 kills in
// 50; only the scene differs within each pair.
constexpr std::array<AnimalMission, kLevelsPerAnimal> kEagle{{
    {Animal::eagle, 1, "Hunt One Eagle by sniper gun.", 1, 23, "Level4", kNone},
    {Animal::eagle, 2, "Hunt Two Eagle by sniper gun.", 2, 25, "Level4", kNone},
    {Animal::eagle, 3, "Hunt Four Eagle by sniper gun.", 4, 35, "Level4", kNone},
    {Animal::eagle, 4, "Hunt Six Eagle by sniper gun.", 6, 50, "Level4", kNone},
    {Animal::eagle, 5, "Hunt Four Eagle by sniper gun.", 4, 40, "Level2", kNone},
    {Animal::eagle, 6, "Hunt Six Eagle by sniper gun.", 6, 50, "Level2", kNone},
    {Animal::eagle, 7, "Hunt Eight Eagle by sniper gun.", 8, 50, "Level4", kNone},
    {Animal::eagle, 8, "Hunt Eight Eagle by sniper gun.", 8, 50, "Level2", kNone},
}};

// Difficulty does not rise evenly: level 6 asks for 8 kills in 50 seconds, level 7 for 6 in 60.
constexpr std::array<AnimalMission, kLevelsPerAnimal> kDuck{{
    {Animal::duck, 1, "Hunt Two Duck's by sniper gun.", 2, 24, "Level3", kNone},
    {Animal::duck, 2, "Hunt Three Duck's by sniper gun.", 3, 25, "Level3", kNone},
    {Animal::duck, 3, "Hunt Four Duck's by sniper gun.", 4, 30, "Level3", kNone},
    {Animal::duck, 4, "Hunt Four Duck's by sniper gun.", 4, 35, "Level3", kNone},
    {Animal::duck, 5, "Hunt Five Duck's by sniper gun.", 5, 40, "Level3", kNone},
    {Animal::duck, 6, "Hunt Eight Duck's by sniper gun.", 8, 50, "Level3", kNone},
    {Animal::duck, 7, "Hunt Six Duck's by sniper gun.", 6, 60, "Level3", kNone},
    {Animal::duck, 8, "Hunt Ten Duck's by sniper gun.", 10, 60, "Level3", kNone},
}};

// Indexed by animalIndex(), so the order must be the one that function gives: stag 0, rabbit 1,
// wolf 2, boar 3, eagle 4, duck 5. Swapping two entries would compile and quietly hand out another
// animal's missions.
constexpr std::array<std::span<const AnimalMission>, kAnimalCount> kLists{kStag, kRabbit, kWolf,
                                                                          kBoar, kEagle,  kDuck};

}  // namespace

const MapMission* mapMission(int level) {
    // Must come before the cast: level 0 would become -1 and then a huge unsigned index. Levels 1
    // and 25 map to rows 0 and 24.
    if (level < 1 || level > kMapLevelCount) return nullptr;
    return &kMap[static_cast<size_t>(level - 1)];
}

std::span<const MapMission> mapMissions() { return kMap; }

// Only the level is checked. The animal is trusted to be one of the six, because animalMissions()
// indexes with it directly.
const AnimalMission* animalMission(Animal animal, int level) {
    if (level < 1 || level > kLevelsPerAnimal) return nullptr;
    return &animalMissions(animal)[static_cast<size_t>(level - 1)];
}

std::span<const AnimalMission> animalMissions(Animal animal) { return kLists[static_cast<size_t>(animalIndex(animal))]; }

int defaultMapLevelTime(int level) {
    // Zero stands for "no such level" here, as an int has no null; the table itself holds no 0.
    if (level < 1 || level > kMapLevelCount) return 0;
    // Level 14, for example, reads entry 13 and gives 60 seconds.
    return kMapLevelTimes[static_cast<size_t>(level - 1)];
}

}  // namespace tl
