// Registry of the class-level shared state of game components, so a test or a
// new run can put every shared value back to its program-start value.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tl {

class SharedStateRegistry {
public:
    /// The one registry of the program.
    static SharedStateRegistry& instance();

    /// Registers a reset under `owner` (the owning class name); registering the
    /// same owner again replaces its reset.
    void add(const std::string& owner, std::function<void()> reset);
    /// Resets every registered owner to its program-start values.
    void resetAll();
    std::vector<std::string> owners() const;

private:
    struct Entry {
        std::string owner;
        std::function<void()> reset;
    };
    std::vector<Entry> entries_;
};

/// Registers `State::reset` of a plain struct of statics at static-initialisation
/// time: `TL_SHARED_STATE(GUI_Controller, GUI_ControllerState)`.
template <class State>
struct SharedStateRegistration {
    explicit SharedStateRegistration(const char* owner) {
        SharedStateRegistry::instance().add(owner, [] { State::reset(); });
    }
};

}  // namespace tl
