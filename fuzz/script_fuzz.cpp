// The script parser on any text: no crash, errors that name their line, and every number it keeps in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "app/script.hpp"
#include "fuzz_check.hpp"

namespace {

// Feeds the raw bytes to parseScript and aborts through FUZZ_CHECK when a result breaks a rule.
// The entry point checks the error text and the line numbers, then hands each command to
// checkCommand, which tests its numbers with the small range helpers. Lines are checked even when
// the parse also reported an error.
bool inRange(double value, double bound) { return std::isfinite(value) && value >= -bound && value <= bound; }
bool seconds(double value) { return std::isfinite(value) && value >= 0.0 && value <= tl::script::kMaxSeconds; }
bool point(float x, float y) {
    return inRange(x, tl::script::kMaxCoordinate) && inRange(y, tl::script::kMaxCoordinate);
}

void checkCommand(const tl::ScriptCommand& command) {
    namespace s = tl::script;
    std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, s::Wait>) {
                FUZZ_CHECK(seconds(c.seconds));
            } else if constexpr (std::is_same_v<T, s::Drag>) {
                FUZZ_CHECK(point(c.x1, c.y1) && point(c.x2, c.y2) && seconds(c.seconds));
            } else if constexpr (std::is_same_v<T, s::Key>) {
                FUZZ_CHECK(c.name == "escape" || c.name == "f");
            } else if constexpr (std::is_same_v<T, s::Aim>) {
                FUZZ_CHECK(!c.objectName.empty());
            } else if constexpr (std::is_same_v<T, s::Expect>) {
                FUZZ_CHECK(!c.written.empty() || c.kind == s::Expect::Kind::match);
            } else {
                // Every other command type lands here and must have x and y, so a new one without
                // them fails to compile until it gets its own branch.
                FUZZ_CHECK(point(c.x, c.y));
            }
        },
        command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tl::ScriptParseResult parsed = tl::parseScript(text);
    if (parsed.error) FUZZ_CHECK(parsed.error->rfind("line ", 0) == 0);
    int previous = 0;
    for (const tl::ScriptLine& line : parsed.lines) {
        FUZZ_CHECK(line.number > previous);
        previous = line.number;
        checkCommand(line.command);
    }
    return 0;
}
