// The one registry of resettable shared state.
#include "platform/state/shared_state.hpp"

#include <algorithm>

namespace tl {

SharedStateRegistry& SharedStateRegistry::instance() {
    static SharedStateRegistry registry;
    return registry;
}

void SharedStateRegistry::add(const std::string& owner, std::function<void()> reset) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
    if (it != entries_.end()) {
        it->reset = std::move(reset);
        return;
    }
    entries_.push_back({owner, std::move(reset)});
}

void SharedStateRegistry::resetAll() {
    for (auto& entry : entries_) entry.reset();
}

std::vector<std::string> SharedStateRegistry::owners() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.owner);
    return names;
}

}  // namespace tl
