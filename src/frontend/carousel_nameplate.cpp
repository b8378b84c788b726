// AnimalNameplate: a title above the animal and "n / 6" under it.
#include "frontend/carousel_nameplate.hpp"

#include <cctype>

#include "core/animal.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/scene/clone_map.hpp"

namespace tl {

// Turns the carousel's counter into two centred labels, the animal's name in capitals and its
// place in the row. The pass reads the counter anew and keeps no copy, so the text follows the
// carousel without being told. An empty title marks a counter outside the row and ends the pass
// before anything is drawn.
std::string AnimalNameplate::title(int counter) {
    const auto animal = animalFromIndex(counter);
    if (!animal) return {};
    std::string name(animalName(*animal));
    // The unsigned char cast is needed because std::toupper is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void AnimalNameplate::onGui() {
    const AnimalCarousel* shown = carousel.get();
    if (!shown) return;
    const std::string name = title(shown->counter);
    if (name.empty()) return;
    const DesignSpace space(gui(), originalWidth, originalHeight);
    const float W = originalWidth;
    gui().label({W / 2 - 250, 40, 500, 70}, name, nameStyle);
    gui().label({W / 2 - 100, 108, 200, 36},
                std::to_string(shown->counter + 1) + " / " + std::to_string(kAnimalCount), countStyle);
}

void AnimalNameplate::remapReferences(const CloneMap& map) { map.remap(carousel); }

}  // namespace tl
