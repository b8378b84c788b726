// The browser's touch identifiers turned into the small pointer ids the game sees, one per finger while it is down.
#pragma once

#include <algorithm>
#include <vector>

namespace tl {

/// Browsers number fingers as they like (Safari with large arbitrary numbers); the game gets
/// ids counted from `firstPointer`, a finger keeping its id from touchstart to touchend and a
/// lifted finger's id going to the next finger down, as on a phone's own input.
class FingerSlots {
public:
    enum class Phase { down, move, up };

    explicit FingerSlots(int firstPointer) : first_(firstPointer) {}

    /// The pointer id for this change of the finger `identifier`, or -1 for a move or a lift
    /// of a finger that went down before anyone listened (not a touch of the game's).
    int track(Phase phase, long identifier) {
        auto found = std::find(fingers_.begin(), fingers_.end(), identifier);
        if (found == fingers_.end()) {
            if (phase != Phase::down) return -1;
            found = std::find(fingers_.begin(), fingers_.end(), kFree);
            if (found == fingers_.end()) found = fingers_.insert(fingers_.end(), kFree);
            *found = identifier;
        }
        const int pointer = first_ + static_cast<int>(found - fingers_.begin());
        if (phase == Phase::up) *found = kFree;
        return pointer;
    }

    /// Forgets every finger (the listeners stopped).
    void clear() { fingers_.clear(); }

private:
    static constexpr long kFree = -1;
    int first_;
    std::vector<long> fingers_;
};

}  // namespace tl
