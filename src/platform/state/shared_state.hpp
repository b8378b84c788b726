// SharedStateRegistry: the class-level shared state of game components, each struct described once
// (owner, reset, named fields), so a run or a test can put every value back to its program-start
// value and the report and its checks can read every field by name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tl {

using StateValue = std::variant<bool, int, double, std::string>;

/// Where a field shows in the headless report.
enum class ReportSection { match, counters, health };

struct StateField {
    StateField(std::string fieldName, std::function<StateValue()> reader,
               std::function<void(const StateValue&)> writer = {})
        : name(std::move(fieldName)), read(std::move(reader)), write(std::move(writer)) {}

    std::string name;
    std::function<StateValue()> read;
    /// Puts a value read earlier back (a replay restores a level's start); empty for a field only shown.
    std::function<void(const StateValue&)> write;
};

/// A field read from and written back to `storage`, a class-level value of bool, int, float,
/// double or std::string (a float shows as a double and is written back as the same float).
template <class T>
StateField stateField(std::string name, T& storage) {
    using Shown = std::conditional_t<std::is_same_v<T, float>, double, T>;
    return {std::move(name), [&storage] { return StateValue(static_cast<Shown>(storage)); },
            [&storage](const StateValue& value) {
                if (const Shown* held = std::get_if<Shown>(&value)) storage = static_cast<T>(*held);
            }};
}

struct SharedStateDescriptor {
    /// The owning class, as the game's components name it ("GUI_Controller").
    std::string owner;
    std::function<void()> reset;
    ReportSection section = ReportSection::match;
    std::vector<StateField> fields;
};

/// A field's name and value at the moment it was read.
struct ReportField {
    std::string name;
    StateValue value;
};

class SharedStateRegistry {
public:
    /// The one registry of the program.
    static SharedStateRegistry& instance();

    /// Registers `descriptor`; registering the same owner again replaces it.
    void add(SharedStateDescriptor descriptor);
    /// Resets every registered owner to its program-start values.
    void resetAll();
    std::vector<std::string> owners() const;

    /// Every field of a section, owners in name order and fields in their declared order.
    std::vector<ReportField> read(ReportSection section) const;
    /// One field by name, from any section.
    std::optional<StateValue> readField(std::string_view name) const;
    /// Every field that can be written back, by name, owners in name order: what a level starts from.
    std::vector<ReportField> snapshot() const;
    /// Writes one field back; false when no writable field has that name or the value is of another kind.
    bool writeField(std::string_view name, const StateValue& value);

private:
    std::vector<SharedStateDescriptor> descriptors_;
};

/// Registers a state struct where its storage is defined, so any program that uses the struct
/// has it registered before main: `const bool registered = registerSharedState({...});`.
bool registerSharedState(SharedStateDescriptor descriptor);

}  // namespace tl
