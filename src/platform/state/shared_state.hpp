// SharedStateRegistry: the class-level shared state of game components, each struct described once
// (owner, reset, named fields), so a run or a test can put every value back to its program-start
// value and the report and its checks can read every field by name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tl {

using StateValue = std::variant<bool, int, double, std::string>;

/// Where a field shows in the headless report.
enum class ReportSection { match, counters, health };

struct StateField {
    std::string name;
    std::function<StateValue()> read;
};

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

private:
    std::vector<SharedStateDescriptor> descriptors_;
};

/// Registers a state struct where its storage is defined, so any program that uses the struct
/// has it registered before main: `const bool registered = registerSharedState({...});`.
bool registerSharedState(SharedStateDescriptor descriptor);

}  // namespace tl
