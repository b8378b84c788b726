// Every level of every animal list as a table of cases, for suites that check each record on its own.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "core/animal.hpp"

namespace tl::testing {

struct AnimalLevel {
    Animal animal;
    int level;
    /// "Stag1" … "Duck8".
    std::string name() const {
        std::string word(animalName(animal));
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        return word + std::to_string(level);
    }
};
inline void PrintTo(const AnimalLevel& c, std::ostream* os) { *os << animalName(c.animal) << " level " << c.level; }

/// Levels 1..8 of each animal, in list order.
inline std::vector<AnimalLevel> everyAnimalLevel() {
    std::vector<AnimalLevel> all;
    for (Animal animal : kAllAnimals) {
        for (int level = 1; level <= kLevelsPerAnimal; ++level) all.push_back({animal, level});
    }
    return all;
}

/// Name generator for suites over AnimalLevel.
struct AnimalLevelName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name();
    }
};

}  // namespace tl::testing
