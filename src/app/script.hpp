// Scripts for the headless driver: one command a line, checked line by line before the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/run_limits.hpp"

namespace tl {

namespace script {

/// Longest span a `wait` or `drag` may take, seconds (the same bound as --seconds).
inline constexpr double kMaxSeconds = kMaxRunSeconds;
/// Largest distance of a pixel coordinate from the origin, either way.
inline constexpr double kMaxCoordinate = 1e6;

struct Wait {
    double seconds;
    bool operator==(const Wait&) const = default;
};
struct Tap {
    float x, y;
    bool operator==(const Tap&) const = default;
};
/// Which finger a `down`, `move` or `up` line moves: the first (`down`), the one every other
/// command uses too, or a second one (`down2`) that can rest or tap while the first is down.
enum class Finger { first, second };
struct Down {
    float x, y;
    Finger finger = Finger::first;
    bool operator==(const Down&) const = default;
};
struct Move {
    float x, y;
    Finger finger = Finger::first;
    bool operator==(const Move&) const = default;
};
struct Up {
    float x, y;
    Finger finger = Finger::first;
    bool operator==(const Up&) const = default;
};
struct Drag {
    float x1, y1, x2, y2;
    double seconds;
    bool operator==(const Drag&) const = default;
};
struct Key {
    std::string name;  // "escape" or "f"
    bool operator==(const Key&) const = default;
};
struct Aim {
    std::string objectName;
    bool operator==(const Aim&) const = default;
};

/// The value a `match.` line expects, typed when the script loads: `true`/`false`
/// are yes/no values, a token that starts like a number is a whole number (64-bit)
/// or a finite decimal, and anything else, or a text in double quotes, is text.
using MatchValue = std::variant<bool, std::int64_t, double, std::string>;

/// `expect scene=NAME`, `expect pref.KEY=N`, `expect match.FIELD=V`.
struct Expect {
    enum class Kind { scene, pref, match } kind;
    std::string field;    // key or field name; empty for scene
    std::string written;  // the expected value as written, for messages
    /// By kind: the scene name, the saved value (prefs are 32-bit whole numbers), or a MatchValue.
    std::variant<std::string, std::int32_t, MatchValue> value;
    bool operator==(const Expect&) const = default;
};

}  // namespace script

using ScriptCommand = std::variant<script::Wait, script::Tap, script::Down, script::Move, script::Up, script::Drag,
                                   script::Key, script::Aim, script::Expect>;

struct ScriptLine {
    int number = 0;    // 1-based line in the file
    std::string text;  // as written, for messages
    ScriptCommand command;
};

struct ScriptParseResult {
    std::vector<ScriptLine> lines;
    std::optional<std::string> error;  // "line N: …"
};

/// Parses a whole script; stops at the first malformed line. Every number is read
/// here, once, and checked for range, so running a parsed script never reads text.
ScriptParseResult parseScript(const std::string& text);

}  // namespace tl
