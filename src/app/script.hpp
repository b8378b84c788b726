// Scripts for the headless driver: one command a line, checked line by line before the run.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tl {

namespace script {
struct Wait { double seconds; };
struct Tap { float x, y; };
struct Down { float x, y; };
struct Move { float x, y; };
struct Up { float x, y; };
struct Drag { float x1, y1, x2, y2; double seconds; };
struct Key { std::string name; };  // "escape" or "f"
struct Aim { std::string objectName; };
/// `expect scene=NAME`, `expect pref.KEY=N`, `expect match.FIELD=V`.
struct Expect {
    enum class Kind { scene, pref, match } kind;
    std::string field;  // key or field name; empty for scene
    std::string value;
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

/// Parses a whole script; stops at the first malformed line.
ScriptParseResult parseScript(const std::string& text);

}  // namespace tl
