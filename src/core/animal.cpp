// Names of the huntable animals.
#include "core/animal.hpp"

namespace tl {

namespace {
// Turns animals into words and back; the words must stay in the enum's order, because animalName
// indexes them and animalFromName searches through it.
constexpr std::array<std::string_view, kAnimalCount> kNames{"stag", "rabbit", "wolf", "boar", "eagle", "duck"};
}  // namespace

std::string_view animalName(Animal animal) { return kNames[static_cast<size_t>(animalIndex(animal))]; }

std::optional<Animal> animalFromName(std::string_view name) {
    for (Animal animal : kAllAnimals) {
        if (animalName(animal) == name) return animal;
    }
    return std::nullopt;
}

}  // namespace tl
