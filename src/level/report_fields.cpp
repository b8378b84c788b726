// Reads the shared values into named report fields.
#include "level/report_fields.hpp"

#include "core/level_counters.hpp"
#include "core/match_state.hpp"

namespace tl {

// Copies the shared state of a run into name and value pairs: match and touch values in one list,
// counters in another, health as a bare number. Values are taken at the moment of the call, so a
// later change shows only in a new call. The names are separate string literals, so renaming a
// static does not rename its report field.
std::vector<ReportField> matchReportFields() {
    using M = GUI_ControllerState;
    using F = FPSInputControllerState;
    return {
        {"timerstop", M::timerstop},
        {"hint", M::hint},
        {"Reward", M::Reward},
        {"pause", M::pause},
        {"resume", M::resume},
        {"missionfailed", M::missionfailed},
        {"missionsuccess", M::missionsuccess},
        {"gameover", M::gameover},
        {"adstatus", M::adstatus},
        {"time_Limit", M::time_Limit},
        {"adcount", M::adcount},
        {"maplevel", M::maplevel},
        {"firestatus", F::firestatus},
        {"firecount", F::firecount},
        {"movingTime", static_cast<double>(F::movingTime)},
    };
}

// Same form as the match list, but gathered from three holders: the kill counters, the coins and
// the score.
std::vector<ReportField> counterReportFields() {
    using D = DragonCounterState;
    return {
        {"killedanimals", D::killedanimals}, {"totalanimals", D::totalanimals}, {"headshoots", D::headshoots},
        {"bodyshoots", D::bodyshoots},       {"earning", CoinsState::earning},  {"score", GUI_ScoreState::score},
    };
}

double healthReportValue() { return static_cast<double>(PlayerHealthState::playerhealth); }

}  // namespace tl
