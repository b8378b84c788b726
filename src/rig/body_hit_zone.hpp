// Hit_Body: the body zone of an animal: a body hit raises the flags the animal behaviours read.
#pragma once

#include <string>

#include "rig/hit_zone.hpp"

namespace tl {

/// Class-level values of `Hit_Body`. A body zone that starts clears them all.
struct Hit_BodyState {
    /// Raised by nothing; cleared when a body zone starts.
    static bool bodytext;
    /// Name of the object hit last in any body zone. An animal behaviour
    /// compares it with its own configured name to learn that it was hit.
    static std::string name;
    /// A body zone has been hit since the last body zone started.
    static bool hitbody;

    static void reset();
};

class Hit_Body : public ComponentOf<Hit_Body, AS_BulletHiter> {
public:
    /// This zone has been hit since it started.
    bool bodyshoot = false;
    /// Name of the object hit in this zone, "" until hit.
    std::string bodyname;

    void OnHit(const RayHit& hit, AS_Bullet& bullet) override;
    void onStart() override;
    const char* typeName() const override { return "Hit_Body"; }
};

}  // namespace tl
