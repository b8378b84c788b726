// Coins: cash seed and per-frame refresh of the cash mirror.
#include "level/cash_mirror.hpp"

#include "core/level_counters.hpp"
#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/prefs/prefs.hpp"

namespace tl {

void Coins::onStart() {
    // A fresh seed is picked up by the next refresh, not copied here.
    if (const auto stored = seedCash(prefs())) CoinsState::earning = *stored;
}

void Coins::onUpdate() { CoinsState::earning = prefs().getInt(keys::earnings); }

}  // namespace tl
