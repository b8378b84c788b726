// Program-start and level-start values of the match state.
#include "core/match_state.hpp"

#include "platform/state/shared_state.hpp"

namespace tl {

// Holds the match flags and touch-control values, and registers both groups for reset and
// reporting while static objects are initialised. Each group has two ways back: reset restores the
// program-start values written here, and startLevel prepares a new level while keeping some values
// from before it. A new field needs its starting value here and in reset, an entry in the field
// list if it is to be reported, and a decision whether startLevel clears it.
bool GUI_ControllerState::timerstop = false;
std::string GUI_ControllerState::hint;
int GUI_ControllerState::Reward = 0;
bool GUI_ControllerState::pause = false;
bool GUI_ControllerState::resume = false;
bool GUI_ControllerState::missionfailed = false;
bool GUI_ControllerState::missionsuccess = false;
bool GUI_ControllerState::gameover = true;
bool GUI_ControllerState::adstatus = false;
int GUI_ControllerState::time_Limit = 0;
int GUI_ControllerState::adcount = 0;
int GUI_ControllerState::maplevel = 0;
bool FPSInputControllerState::firestatus = false;
int FPSInputControllerState::firecount = 0;
float FPSInputControllerState::movingTime = 0.0f;

namespace {

// Stays below the definitions because objects in one file are initialised in order, so the hint
// string is constructed before the field list names it.
const bool registeredGuiController = registerSharedState({
    "GUI_Controller",
    [] { GUI_ControllerState::reset(); },
    ReportSection::match,
    {
        stateField("timerstop", GUI_ControllerState::timerstop),
        stateField("hint", GUI_ControllerState::hint),
        stateField("Reward", GUI_ControllerState::Reward),
        stateField("pause", GUI_ControllerState::pause),
        stateField("resume", GUI_ControllerState::resume),
        stateField("missionfailed", GUI_ControllerState::missionfailed),
        stateField("missionsuccess", GUI_ControllerState::missionsuccess),
        stateField("gameover", GUI_ControllerState::gameover),
        stateField("adstatus", GUI_ControllerState::adstatus),
        stateField("time_Limit", GUI_ControllerState::time_Limit),
        stateField("adcount", GUI_ControllerState::adcount),
        stateField("maplevel", GUI_ControllerState::maplevel),
    },
});

const bool registeredTouchControls = registerSharedState({
    "FPSInputController",
    [] { FPSInputControllerState::reset(); },
    ReportSection::match,
    {
        stateField("firestatus", FPSInputControllerState::firestatus),
        stateField("firecount", FPSInputControllerState::firecount),
        stateField("movingTime", FPSInputControllerState::movingTime),
    },
});

}  // namespace

void GUI_ControllerState::reset() {
    timerstop = false;
    hint.clear();
    Reward = 0;
    pause = false;
    resume = false;
    missionfailed = false;
    missionsuccess = false;
    // True is the starting value of this flag, unlike the others, both here and in startLevel.
    gameover = true;
    adstatus = false;
    time_Limit = 0;
    adcount = 0;
    maplevel = 0;
}

// Not the same as reset: adstatus and resume become true, where reset makes them false. The hint,
// Reward, time_Limit, adcount and maplevel are left alone, so values set before the level starts
// survive this call.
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

// Leaves movingTime as it was; only reset puts it back to zero.
void FPSInputControllerState::startLevel() {
    firestatus = false;
    firecount = 0;
}

}  // namespace tl
