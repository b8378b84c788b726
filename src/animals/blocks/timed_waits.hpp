// The patrol's timed waits `Waitone` … `Waitfour`: routines that set the leg index when they end.
#pragma once

#include "platform/scene/routine.hpp"

namespace tl {

/// Waits `seconds` of game time (never ending while the time scale is 0), then sets
/// `index` = `value`. Nothing cancels an earlier one: every wait started sets its value.
inline Routine setAfter(float& index, float value, float seconds) {
    co_await wait(seconds);
    index = value;
}

/// Gives a patrolling behaviour its four waits over its own `number`:
/// `class Foo : public ComponentOf<Foo>, public PatrolWaits<Foo>` and
/// `startRoutine(Waitone(3.0f))`.
template <class Self>
class PatrolWaits {
public:
    Routine Waitone(float seconds) { return setAfter(self().number, 1.0f, seconds); }
    Routine Waittwo(float seconds) { return setAfter(self().number, 2.0f, seconds); }
    Routine Waitthree(float seconds) { return setAfter(self().number, 3.0f, seconds); }
    Routine Waitfour(float seconds) { return setAfter(self().number, 4.0f, seconds); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace tl
