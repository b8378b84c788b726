// Hit_Head: the head zone of an animal: a head hit marks the zone for the animal behaviour to read.
#pragma once

#include <string>

#include "rig/hit_zone.hpp"

namespace tl {

/// Class-level values of `Hit_Head`. A head zone that starts clears them.
struct Hit_HeadState {
    /// A head zone has been hit since the last head zone started.
    static bool hithead;
    /// Raised by nothing; cleared when a head zone starts.
    static bool headtext;

    static void reset();
};

class Hit_Head : public ComponentOf<Hit_Head, AS_BulletHiter> {
public:
    /// Name of the object hit in this zone, "" until hit.
    std::string headname;
    /// This zone has been hit since it started.
    bool headshoot = false;

    void OnHit(const RayHit& hit, AS_Bullet& bullet) override;
    void onStart() override;
    const char* typeName() const override { return "Hit_Head"; }
};

}  // namespace tl
