// Reads the hit-zone flags into report fields.
#include "rig/rig_report_fields.hpp"

#include "rig/bullet_trap.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

// Builds a new list on each call from the static state of the body, head and bullet hits, so the
// caller needs no rig component at hand.
std::vector<ReportField> rigReportFields() {
    return {
        {"hitbody", Hit_BodyState::hitbody},    {"bodytext", Hit_BodyState::bodytext},
        {"Hit_Body.name", Hit_BodyState::name}, {"hithead", Hit_HeadState::hithead},
        {"headtext", Hit_HeadState::headtext},  {"hitbullet", BulletHitState::hitbullet},
    };
}

}  // namespace tl
