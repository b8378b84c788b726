// SharedStateRegistry: the one registry of resettable, readable shared state.
#include "platform/state/shared_state.hpp"

#include <algorithm>

namespace tl {

// Collects descriptions of shared state from across the program and lets callers reset, read or
// restore it by name. Descriptors sit in one vector sorted by owner, with one entry per owner, and
// the other methods walk it in that order, so results do not depend on registration order. A level
// restart pairs snapshot() with writeField() for each saved field. The registry is created on
// first use, so registrations that run before main find it ready.
SharedStateRegistry& SharedStateRegistry::instance() {
    static SharedStateRegistry registry;
    return registry;
}

void SharedStateRegistry::add(SharedStateDescriptor descriptor) {
    // Finds the first owner not below the new one, which is either the entry to replace or the
    // place to insert: "B" goes before "C" in A, C.
    auto it = std::lower_bound(descriptors_.begin(), descriptors_.end(), descriptor.owner,
                               [](const SharedStateDescriptor& d, const std::string& owner) { return d.owner < owner; });
    if (it != descriptors_.end() && it->owner == descriptor.owner) {
        *it = std::move(descriptor);
        return;
    }
    // Kept in owner order: registration order depends on how the program was linked.
    descriptors_.insert(it, std::move(descriptor));
}

void SharedStateRegistry::resetAll() {
    // A reset must not register state, since growing the vector would invalidate this loop.
    for (auto& d : descriptors_) {
        if (d.reset) d.reset();
    }
}

std::vector<std::string> SharedStateRegistry::owners() const {
    std::vector<std::string> names;
    for (const auto& d : descriptors_) names.push_back(d.owner);
    return names;
}

std::vector<ReportField> SharedStateRegistry::read(ReportSection section) const {
    std::vector<ReportField> fields;
    for (const auto& d : descriptors_) {
        if (d.section != section) continue;
        for (const auto& f : d.fields) fields.push_back({f.name, f.read()});
    }
    return fields;
}

std::optional<StateValue> SharedStateRegistry::readField(std::string_view name) const {
    for (const auto& d : descriptors_) {
        for (const auto& f : d.fields) {
            // When two owners share a field name, the first in owner order answers.
            if (f.name == name) return f.read();
        }
    }
    return std::nullopt;
}

std::vector<ReportField> SharedStateRegistry::snapshot() const {
    std::vector<ReportField> fields;
    for (const auto& d : descriptors_) {
        for (const auto& f : d.fields) {
            if (f.write) fields.push_back({f.name, f.read()});
        }
    }
    return fields;
}

bool SharedStateRegistry::writeField(std::string_view name, const StateValue& value) {
    for (auto& d : descriptors_) {
        for (auto& f : d.fields) {
            // A read-only field of the same name is passed over, and the search goes on.
            if (f.name != name || !f.write) continue;
            // Kinds must match exactly: a float field reads as double, so an int 1 is refused.
            if (f.read().index() != value.index()) return false;
            f.write(value);
            return true;
        }
    }
    return false;
}

bool registerSharedState(SharedStateDescriptor descriptor) {
    SharedStateRegistry::instance().add(std::move(descriptor));
    return true;
}

}  // namespace tl
