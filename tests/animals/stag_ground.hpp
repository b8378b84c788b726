// A flat ground with one stag of a chosen class wired to markers the test places, for the stag behaviour tests.
#pragma once

#include <array>
#include <string>

#include "animals/animal_fixture.hpp"
#include "platform/animation/clip_player.hpp"
#include "animals/blocks/screen_text.hpp"
#include "animals/stag_controller.hpp"
#include "animals/stag_head_shot_patrol.hpp"
#include "animals/stag_snow.hpp"
#include "animals/stag_walking.hpp"
#include "assets/synth_sound.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl::testing {

enum class StagClass { controller, snow, walking, headShot };

inline const char* stagClassName(StagClass c) {
    switch (c) {
        case StagClass::controller: return "Stag_Controller";
        case StagClass::snow: return "Stag_Controller_Snow";
        case StagClass::walking: return "StagController_Walking";
        case StagClass::headShot: return "StagHeadShoot_Controller";
    }
    return "?";
}

inline PlacePatroller placerOf(StagClass c) {
    switch (c) {
        case StagClass::controller: return placeStagController;
        case StagClass::snow: return placeSnowStag;
        case StagClass::walking: return placeWalkingStag;
        case StagClass::headShot: return placeHeadShotStag;
    }
    return nullptr;
}

/// One stag named "Stag1" on flat ground; "Hunter" stands at the origin.
class StagGround : public AnimalFixture {
protected:
    /// Waypoints, run points and the hunter's place; y is the ground (0).
    struct Layout {
        std::array<Vec3, 4> waypoints{Vec3{0, 0, 20}, Vec3{0, 0, 35}, Vec3{-15, 0, 35}, Vec3{-15, 0, 20}};
        /// How many of the waypoints the scene sets (the rest stay empty).
        int waypointCount = 4;
        std::array<Vec3, 3> runPoints{Vec3{20, 0, 30}, Vec3{35, 0, 45}, Vec3{50, 0, 60}};
        Vec3 hunter{0, 0, 0};
        /// Where the stag starts; the first waypoint when not set.
        bool startElsewhere = false;
        Vec3 start{0.0f};
    };

    void place(StagClass kind) { place(kind, Layout{}); }
    void place(StagClass kind, const Layout& layout) {
        kind_ = kind;
        loadFlat([this, kind, layout](Scene& scene) {
            SceneObject& hunter = scene.createObject("Hunter");
            hunter.transform().setPosition(layout.hunter);
            SceneObject& label = scene.createObject("RewardLabel");
            label.addComponent<ScreenText>();
            label.setActive(false);
            PatrolPlacement placement;
            placement.name = "Stag1";
            for (int i = 0; i < layout.waypointCount; ++i) {
                SceneObject& point = scene.createObject("Waypoint" + std::to_string(i + 1));
                point.transform().setPosition(layout.waypoints[static_cast<size_t>(i)]);
                placement.waypoints[static_cast<size_t>(i)] = &point;
            }
            for (int i = 0; i < 3; ++i) {
                SceneObject& point = scene.createObject("RunPoint" + std::to_string(i + 1));
                point.transform().setPosition(layout.runPoints[static_cast<size_t>(i)]);
                placement.runPoints[static_cast<size_t>(i)] = &point;
            }
            placement.hunter = &hunter;
            placement.labelTemplate = &label;
            placement.deathSound = synthSound("stag_death", 0.3f, 200.0f, 0.5f);
            Creature stag = placerOf(kind)(scene, placement);
            if (layout.startElsewhere) stag.root->transform().setPosition(layout.start);
        });
    }

    SceneObject& stag() { return object("Stag1"); }
    Hit_Head& headZone() { return *stag().getComponentInChildren<Hit_Head>(); }
    Hit_Body& bodyZone() { return *stag().getComponentInChildren<Hit_Body>(); }
    ClipPlayer& clips() { return *stag().getComponent<ClipPlayer>(); }
    bool playing(const char* clip) { return clips().isPlaying(clip); }

    /// Raises a zone's flags as a bullet would; `name` is the object the bullet met.
    void hitHead(const std::string& name = "Stag1") {
        headZone().headshoot = true;
        headZone().headname = name;
    }
    void hitBody(const std::string& name = "Stag1") {
        bodyZone().bodyshoot = true;
        bodyZone().bodyname = name;
        Hit_BodyState::name = name;
    }

    template <class F>
    auto field(F read) {
        switch (kind_) {
            case StagClass::controller: return read(behaviour<Stag_Controller>("Stag1"));
            case StagClass::snow: return read(behaviour<Stag_Controller_Snow>("Stag1"));
            case StagClass::walking: return read(behaviour<StagController_Walking>("Stag1"));
            case StagClass::headShot: return read(behaviour<StagHeadShoot_Controller>("Stag1"));
        }
        return read(behaviour<Stag_Controller>("Stag1"));
    }

    /// The patrol index and the fields every class shares, whatever the class.
    float number() { return field([](auto& b) { return b.number; }); }
    bool dead() { return field([](auto& b) { return b.death; }); }
    float distance() { return field([](auto& b) { return b.distance; }); }

    /// Labels alive now, by their text.
    int labelsShowing(const std::string& text) {
        int count = 0;
        for (ScreenText* t : engine.scene().findComponents<ScreenText>()) count += t->text == text ? 1 : 0;
        return count;
    }

    StagClass kind_ = StagClass::controller;
};

}  // namespace tl::testing
