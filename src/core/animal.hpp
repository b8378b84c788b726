// The six huntable animals of the level lists, in the order of "SelectedAnimal", with their command-line names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tl {

/// Index order is stored in the preferences ("SelectedAnimal") and orders the level lists.
enum class Animal : int { stag = 0, rabbit = 1, wolf = 2, boar = 3, eagle = 4, duck = 5 };

inline constexpr int kAnimalCount = 6;
/// Every animal list holds this many levels, numbered from 1.
inline constexpr int kLevelsPerAnimal = 8;

inline constexpr std::array<Animal, kAnimalCount> kAllAnimals{Animal::stag, Animal::rabbit, Animal::wolf,
                                                              Animal::boar, Animal::eagle,  Animal::duck};

constexpr int animalIndex(Animal animal) { return static_cast<int>(animal); }

/// The animal of a stored index, or nothing when the index is outside 0..5.
constexpr std::optional<Animal> animalFromIndex(int index) {
    if (index < 0 || index >= kAnimalCount) return std::nullopt;
    return static_cast<Animal>(index);
}

/// Lower-case word used on the command line: "stag", "rabbit", …
std::string_view animalName(Animal animal);
/// The animal named by its lower-case word, case-sensitive.
std::optional<Animal> animalFromName(std::string_view name);

}  // namespace tl
