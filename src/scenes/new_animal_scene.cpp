// The animal choice scene: one figure shown at a time, each on a spot tagged with its index for the camera.
#include "scenes/new_animal_scene.hpp"

#include <cmath>
#include <string>

#include "frontend/carousel_gui.hpp"
#include "frontend/carousel_nameplate.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "rig/orbit_camera.hpp"
#include "scenes/menu_dressing.hpp"
#include "scenes/menu_figures.hpp"
#include "scenes/outdoor_backdrop.hpp"

namespace tl {

namespace {

constexpr float kSpotRadius = 14.0f;
// Height of a spot above the ground. The orbit camera sees its target a little below the middle
// of the view, so a spot low on the animal puts the animal in the middle.
constexpr float kSpotHeight = 0.3f;

void dressCarousel(TestAnimalSel& carousel) {
    carousel.btnClick = menuClick();
    carousel.bg = menuPicture("carousel_frame", 512, 384);
    carousel.huntbtn = menuButtonStyle("huntbtn", "hunt", 200, 62);
    carousel.RightArrowStyle = menuButtonStyle("RightArrowStyle", "carousel_right", 53, 71);
    carousel.LeftArrowStyle = menuButtonStyle("LeftArrowStyle", "carousel_left", 53, 71);
    carousel.backbutton = menuButtonStyle("backbutton", "carousel_back", 196, 62);
}

}  // namespace

void buildNewAnimal(Scene& scene) {
    const Backdrop backdrop = placeOutdoorBackdrop(scene, SkyLook::day, 9);

    SceneObject& carouselObject = scene.createObject("AnimalSelection");
    carouselObject.addComponent<AudioSource>();
    auto& carousel = carouselObject.addComponent<TestAnimalSel>();
    dressCarousel(carousel);

    // Spot i is tagged "i", the value of "SelectedAnimal" and of the carousel's counter.
    Handle<SceneObject>* displays[] = {&carousel.stag, &carousel.rabbit, &carousel.wolf,
                                       &carousel.boar, &carousel.eagle,  &carousel.duck};
    for (Animal animal : kAllAnimals) {
        const int index = animalIndex(animal);
        const float angle = static_cast<float>(index) * 2.0f * kPi / kAnimalCount;
        const float x = kSpotRadius * std::sin(angle);
        const float z = kSpotRadius * std::cos(angle);
        SceneObject& spot = scene.createObject("Spot" + std::to_string(index));
        spot.setTag(std::to_string(index));
        spot.transform().setPosition(groundPoint(backdrop, x, z) + Vec3(0.0f, kSpotHeight, 0.0f));
        SceneObject& figure = placeAnimalFigure(scene, animal, std::string(animalName(animal)), &spot.transform());
        figure.transform().setLocalPosition({0.0f, -kSpotHeight, 0.0f});
        // Turned so the circling camera opens on a three-quarter view of the head.
        figure.transform().setLocalEulerAngles({0.0f, 150.0f, 0.0f});
        *displays[index] = &figure;
        // Only the stag shows until the carousel's first update.
        figure.setActive(animal == Animal::stag);
    }

    auto& view = scene.createObject("MenuCamera");
    view.setTag("MainCamera");
    view.addComponent<Camera>().fieldOfView = 40.0f;  // close on the animal
    view.addComponent<Cameramove_New>().xAngle = 4.0f;

    auto& nameplate = scene.createObject("AnimalName").addComponent<AnimalNameplate>();
    nameplate.carousel = &carousel;
    nameplate.nameStyle = menuTextStyle("animalname", 52);
    nameplate.countStyle = menuTextStyle("animalcount", 22);
}

}  // namespace tl
