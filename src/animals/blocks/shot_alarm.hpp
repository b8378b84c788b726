// The shot alarm's `Waitlook`: alerted at once, fleeing or attacking once the class's delay has passed.
#pragma once

#include "animals/blocks/run_flags.hpp"
#include "platform/scene/routine.hpp"

namespace tl {

/// Body of a class's `Waitlook`: `bulletfire` = true as soon as it starts (which
/// suspends the patrol), then, `delay` seconds of game time later, `mode` = true
/// (`runmode` or `attackmode`). Started again, it does not cancel the earlier one.
///   Routine Waitlook() { return alarmAfter(bulletfire, runmode, 3.0f); }
inline Routine alarmAfter(bool& bulletfire, bool& mode, float delay) {
    bulletfire = true;
    co_await wait(delay);
    mode = true;
}

}  // namespace tl
