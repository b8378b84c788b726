// A level scene as a player finds it mid-hunt, shared by the headless and desktop frame benchmarks:
// loaded as authored (no level flag set, so every animal is active), the run started through the
// HUD's start button, the shot alarm raised, and a round of the rig's bullet always in flight.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/scene/engine.hpp"
#include "rig/body_hit_zone.hpp"

namespace tl::bench {

/// Every level scene of the game; the benchmarks pick up each as it gets its animals.
inline const std::vector<std::string>& levelSceneNames() {
    static const std::vector<std::string> names{"Level1", "Level2", "Level3", "Level4",
                                                "Level5", "Level6", "Level8", "Level9"};
    return names;
}

inline constexpr float kFrame = 1.0f / 60.0f;
/// Far beyond any mission, so the countdown never ends a run being measured.
inline constexpr int kEndlessSeconds = 100000;
/// Never met, so the kill counter never declares the run won.
inline constexpr int kUnreachableTarget = 100000;
/// After the alarm: every animal that reacts has stopped to look and started running.
inline constexpr double kAlarmSettleSeconds = 4.0;

/// Keeps one round flying: when the last is gone, the next leaves the player's view pitched
/// up into the sky, so every round casts its rays through the level and none fells an animal.
class RoundInFlight : public ComponentOf<RoundInFlight> {
public:
    Handle<SceneObject> bulletTemplate;
    Handle<SceneObject> view;
    int fired = 0;

    void onUpdate() override {
        if (flying_ || !bulletTemplate || !view) return;
        const Transform& from = view->transform();
        const Vec3 skyward = glm::normalize(from.forward() + Vec3(0.0f, 1.2f, 0.0f));
        flying_ = &scene().spawn(*bulletTemplate, from.position(), lookRotation(skyward));
        ++fired;
    }
    bool flying() const { return static_cast<bool>(flying_); }
    const char* typeName() const override { return "RoundInFlight"; }

private:
    Handle<SceneObject> flying_;
};

/// Animals able to take a hit: the roots of the active body zones.
inline int activeAnimals(const Scene& scene) {
    std::vector<const SceneObject*> roots;
    for (Hit_Body* zone : scene.findComponents<Hit_Body>()) {
        if (!zone->isActiveAndEnabled()) continue;
        const Transform* top = &zone->object().transform();
        while (top->parent()) top = top->parent();
        const SceneObject* root = &top->object();
        bool seen = false;
        for (const SceneObject* r : roots) seen = seen || r == root;
        if (!seen) roots.push_back(root);
    }
    return static_cast<int>(roots.size());
}

/// A fresh save folder for one benchmark run, removed with it.
class ScratchPrefs {
public:
    ScratchPrefs() {
        char folder[] = "/tmp/timberline-level-bench-XXXXXX";
        if (mkdtemp(folder)) folder_ = folder;
    }
    ~ScratchPrefs() {
        std::remove(path().c_str());
        if (!folder_.empty()) rmdir(folder_.c_str());
    }
    ScratchPrefs(const ScratchPrefs&) = delete;
    ScratchPrefs& operator=(const ScratchPrefs&) = delete;
    std::string path() const { return folder_ + "/prefs.json"; }

private:
    std::string folder_;
};

/// Registers the scenes and opens a fresh save holding the first rifle; `engine`'s screen size is set first.
inline void prepareLevelEngine(Engine& engine, const ScratchPrefs& prefs, std::ostream& err) {
    Options options;
    options.headless = true;
    options.prefsPath = prefs.path();
    prepareEngine(engine, options, err);
    engine.prefs().setInt("Gun", 1);
}

/// Loads `scene` as authored, with a mission that neither times out nor is won.
inline bool loadLevelAsAuthored(Engine& engine, const std::string& scene) {
    GUI_ControllerState::time_Limit = kEndlessSeconds;
    DragonCounterState::totalanimals = kUnreachableTarget;
    return engine.loadSceneNow(scene);
}

/// Presses the HUD's start button, runs until the run is live, raises the shot alarm, puts a
/// round in flight and lets the alarm settle. `step` runs one frame and `runFor` frames for some
/// seconds of game time (headless or in a window). Returns what went wrong, or an empty text.
inline std::string startHunt(Engine& engine, const std::function<void()>& step,
                             const std::function<void(double seconds)>& runFor) {
    step();  // the set-up's start and the HUD's first pass
    Input& input = engine.input();
    // The start button, centred at (512, 583) of the HUD's 1024 x 728 design.
    const Vec2 start{0.5f * static_cast<float>(input.screenWidth()),
                     583.0f / 728.0f * static_cast<float>(input.screenHeight())};
    input.pointerDown(0, start);
    step();
    input.pointerUp(0, start);
    step();
    // The run goes live half a second after the press; however fast the frames come, give it ten.
    for (int i = 0; i < 600 && GUI_ControllerState::gameover; ++i) step();
    if (GUI_ControllerState::gameover) return "the start button did not start the run";

    FPSInputControllerState::firestatus = true;
    SceneObject* bullet = engine.scene().findIncludingInactive("Bullet");
    SceneObject* view = engine.scene().findWithTag("MainCamera");
    if (!bullet || !view) return "the level has no rig (no bullet template or main camera)";
    auto& rounds = engine.scene().createObject("RoundKeeper").addComponent<RoundInFlight>();
    rounds.bulletTemplate = bullet;
    rounds.view = view;
    runFor(kAlarmSettleSeconds);
    if (GUI_ControllerState::gameover) return "the run ended while the alarm settled";
    return {};
}

/// The level scene with the most active animals, and how many it has, loaded headless one by one.
struct BusiestLevel {
    std::string scene;
    int animals = -1;
};
inline BusiestLevel findBusiestLevel() {
    BusiestLevel busiest;
    for (const std::string& name : levelSceneNames()) {
        ScratchPrefs prefs;
        std::ostringstream errors;
        Engine engine;
        prepareLevelEngine(engine, prefs, errors);
        if (loadLevelAsAuthored(engine, name)) {
            engine.frame(kFrame);
            const int animals = activeAnimals(engine.scene());
            if (animals > busiest.animals) busiest = {name, animals};
        }
        engine.shutdown();
    }
    return busiest;
}

}  // namespace tl::bench
