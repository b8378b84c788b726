// Zone-flag hit detection.
#include "animals/blocks/zone_hit.hpp"

#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

void refreshZoneFlags(const Handle<Hit_Head>& headhit, const Handle<Hit_Body>& bodyhit, bool& headshoot,
                      bool& bodyshoot) {
    // A copy left standing by a missing zone cannot count as a hit by itself, because `zoneHit`
    // tests the handle again.
    if (const Hit_Head* head = headhit.get()) headshoot = head->headshoot;
    if (const Hit_Body* body = bodyhit.get()) bodyshoot = body->bodyshoot;
}

ZoneHit zoneHit(std::string_view key, bool headshoot, bool bodyshoot, const Handle<Hit_Head>& headhit,
                const Handle<Hit_Body>& bodyhit) {
    // The branch returns even when the names differ: with key "a", a raised head flag and
    // `headname` "b", the result is `none` although `bodyname` may be "a".
    if (headshoot) {
        const Hit_Head* head = headhit.get();
        return head && head->headname == key ? ZoneHit::head : ZoneHit::none;
    }
    const Hit_Body* body = bodyhit.get();
    return bodyshoot && body && body->bodyname == key ? ZoneHit::body : ZoneHit::none;
}

}  // namespace tl
