// CallbackLists: ordered insertion and removal that keep a running walk consistent.
#include "platform/scene/callback_lists.hpp"

#include <algorithm>

#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {

bool before(const SceneOrder& entryOrder, const SceneOrder& order) { return entryOrder < order; }

}  // namespace

void CallbackLists::List::insert(Component& component, SceneOrder order) {
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const Entry& e, const SceneOrder& o) { return before(e.order, o); });
    if (it != entries.end() && it->order == order) {
        // Taken out and put back within one walk: it keeps its place.
        if (!it->component) ++live;
        it->component = &component;
        return;
    }
    const size_t at = static_cast<size_t>(it - entries.begin());
    entries.insert(it, Entry{order, &component});
    ++live;
    // Behind the walk's position: step the position along so the walk neither repeats nor skips.
    if (walking && at <= cursor) ++cursor;
}

void CallbackLists::List::erase(const Component& component, SceneOrder order) {
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const Entry& e, const SceneOrder& o) { return before(e.order, o); });
    if (it == entries.end() || it->order != order || it->component != &component) return;
    it->component = nullptr;
    --live;
    // Dropping holes in bulk keeps a teardown of many components linear.
    if (!walking && entries.size() > 2 * live + 16) compact();
}

void CallbackLists::List::compact() {
    if (walking || live == entries.size()) return;
    std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
}

void CallbackLists::prefetchObjectOf(const Component& component) {
    // What every call reads first: whether the object is being destroyed, and its pose.
    // The flags lie just before the transform, which spans two lines.
    const char* transform = reinterpret_cast<const char*>(&component.object().transform());
    __builtin_prefetch(transform - 8);
    __builtin_prefetch(transform + 56);
}

void CallbackLists::add(Component& component, SceneOrder order, CallbackMask mask) {
    for (size_t i = 0; i < kFrameCallbackCount; ++i) {
        if (mask & (1u << i)) lists_[i].insert(component, order);
    }
}

void CallbackLists::remove(const Component& component, SceneOrder order, CallbackMask mask) {
    for (size_t i = 0; i < kFrameCallbackCount; ++i) {
        if (mask & (1u << i)) lists_[i].erase(component, order);
    }
}

}  // namespace tl
