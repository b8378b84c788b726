// CallbackLists: for each per-frame callback, the live components that override it, in scene order,
// so a frame walks only what it will call.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

class Component;

/// The callbacks the frame calls on every live component, each with a list of its own.
enum class FrameCallback : uint8_t { start, step, update, lateUpdate, gui };
inline constexpr size_t kFrameCallbackCount = 5;

using CallbackMask = uint8_t;
constexpr CallbackMask callbackBit(FrameCallback c) { return static_cast<CallbackMask>(1u << static_cast<unsigned>(c)); }
inline constexpr CallbackMask kAllFrameCallbacks = (1u << kFrameCallbackCount) - 1;

/// Scene order of a component: its object's creation order, then its own. Objects and components
/// are numbered from one counter per engine, so kept objects stay ahead of a new scene's.
struct SceneOrder {
    uint64_t object = 0;
    uint64_t component = 0;
    friend auto operator<=>(const SceneOrder&, const SceneOrder&) = default;
};

class CallbackLists {
public:
    /// Puts `component` (at `order`) into the lists of `mask`. Inside a walk of a list, a
    /// component that lands behind the walk's position waits for the next walk, one ahead is
    /// reached, as a walk over the scene's objects would do.
    void add(Component& component, SceneOrder order, CallbackMask mask);
    /// Takes the component out of the lists of `mask`; safe during a walk.
    void remove(const Component& component, SceneOrder order, CallbackMask mask);

    /// Calls `fn` on each component in the list of `which`, in scene order, skipping objects
    /// made after `objectLimit` (made during this pass: they wait for the next one).
    template <class Fn>
    void forEach(FrameCallback which, uint64_t objectLimit, Fn&& fn) {
        List& list = lists_[static_cast<size_t>(which)];
        assert(!list.walking && "a frame callback pass started inside another pass of the same callback");
        list.walking = true;
        for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
            // Components and their objects lie all over the heap: ask for the ones a few
            // calls ahead, the object once its component has had time to arrive.
            if (list.cursor + 2 * kLookAhead < list.entries.size()) {
                if (const Component* ahead = list.entries[list.cursor + 2 * kLookAhead].component) __builtin_prefetch(ahead);
            }
            if (list.cursor + kLookAhead < list.entries.size()) {
                if (const Component* ahead = list.entries[list.cursor + kLookAhead].component) prefetchObjectOf(*ahead);
            }
            const Entry entry = list.entries[list.cursor];
            if (!entry.component || entry.order.object >= objectLimit) continue;
            fn(*entry.component);
        }
        list.walking = false;
        list.compact();
    }

    bool empty(FrameCallback which) const { return lists_[static_cast<size_t>(which)].live == 0; }
    size_t size(FrameCallback which) const { return lists_[static_cast<size_t>(which)].live; }

private:
    /// Calls between asking for a component's object and calling the component.
    static constexpr size_t kLookAhead = 4;
    static void prefetchObjectOf(const Component& component);

    struct Entry {
        SceneOrder order;
        Component* component = nullptr;  // null: taken out during a walk, dropped after it
    };
    struct List {
        std::vector<Entry> entries;
        size_t cursor = 0;
        size_t live = 0;
        bool walking = false;
        void insert(Component& component, SceneOrder order);
        void erase(const Component& component, SceneOrder order);
        void compact();
    };
    std::array<List, kFrameCallbackCount> lists_;
};

}  // namespace tl
