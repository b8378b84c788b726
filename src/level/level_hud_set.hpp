// Places the pieces every level scene carries: the mission HUD with its tick object, the counters, the cash mirror and the player's health.
#pragma once

#include <string>
#include <string_view>

namespace tl {

class Coins;
class DragonCounter;
class GUI_Controller;
class GUI_Score;
class PlayerHealth;
class Scene;
class SceneObject;

/// What was placed; the pointers are for the scene builder that placed them.
struct LevelHudSet {
    SceneObject* hud = nullptr;
    GUI_Controller* controller = nullptr;
    /// Inactive until the last seconds of the countdown; its looping sound plays while active.
    SceneObject* tick = nullptr;
    SceneObject* counters = nullptr;
    DragonCounter* counter = nullptr;
    Coins* coins = nullptr;
    GUI_Score* score = nullptr;
    SceneObject* healthHolder = nullptr;
    PlayerHealth* health = nullptr;
};

/// Creates the objects "HUD" (audio source and `GUI_Controller` with
/// placeholder pictures, styles and sounds), "TimerTick", "Counters"
/// (`DragonCounter`, `Coins`, `GUI_Score`) and "PlayerHealth".
LevelHudSet placeLevelHudSet(Scene& scene);

/// The texture name the HUD set gives the picture or button style held in the
/// `GUI_Controller` or `PlayerHealth` field `field` ("Startbg", "startstyle" …):
/// a picture of the UI art, "ui/…". Unknown fields get "ui/" + the field name.
std::string hudPictureName(std::string_view field);

}  // namespace tl
