// Program-start and level-start values of the match state.
#include "core/match_state.hpp"

namespace tl {

void GUI_ControllerState::reset() {
    timerstop = false;
    hint.clear();
    Reward = 0;
    pause = false;
    resume = false;
    missionfailed = false;
    missionsuccess = false;
    gameover = true;
    adstatus = false;
    time_Limit = 0;
    adcount = 0;
    maplevel = 0;
}

void GUI_ControllerState::startLevel() {
    timerstop = false;
    gameover = true;
    adstatus = true;
    pause = false;
    resume = true;
    missionfailed = false;
    missionsuccess = false;
}

void FPSInputControllerState::reset() {
    firestatus = false;
    firecount = 0;
    movingTime = 0.0f;
}

void FPSInputControllerState::startLevel() {
    firestatus = false;
    firecount = 0;
}

}  // namespace tl
