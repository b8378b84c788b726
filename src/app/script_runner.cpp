// Each input command takes the frames a real touch would; checks take none.
#include "app/script_runner.hpp"

#include <ostream>

#include "app/exit_codes.hpp"
#include "app/report.hpp"
#include "app/view_aim.hpp"

namespace tl {

// The end of the game is looked for only between lines; the lines left over are then skipped and
// the result is still exitOk. Any other code from a line ends the run at once.
int ScriptRunner::run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        if (loop_.over()) break;
        if (const int code = runLine(line); code != exitOk) return code;
    }
    return exitOk;
}

// The visitor picks its branch by the command's type at compile time. Input branches queue their
// event and then run frames so the game can act on it; aim and expect run no frame and return
// their own code.
int ScriptRunner::runLine(const ScriptLine& line) {
    Input& input = loop_.engine().input();
    return std::visit(
        [&](const auto& c) -> int {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, script::Wait>) {
                loop_.runFor(c.seconds);
            } else if constexpr (std::is_same_v<T, script::Tap>) {
                // Press and release get a frame each, so the game sees the pointer down before it
                // goes up.
                input.pointerDown(kPointer, {c.x, c.y});
                loop_.frame();
                input.pointerUp(kPointer, {c.x, c.y});
                loop_.frame();
            } else if constexpr (std::is_same_v<T, script::Down>) {
                // The finger stays down until an `up` line for the same finger, so a `wait` in
                // between makes a hold.
                input.pointerDown(pointerOf(c.finger), {c.x, c.y});
                loop_.frame();
            } else if constexpr (std::is_same_v<T, script::Move>) {
                input.pointerMove(pointerOf(c.finger), {c.x, c.y});
                loop_.frame();
            } else if constexpr (std::is_same_v<T, script::Up>) {
                input.pointerUp(pointerOf(c.finger), {c.x, c.y});
                loop_.frame();
            } else if constexpr (std::is_same_v<T, script::Drag>) {
                input.pointerDown(kPointer, {c.x1, c.y1});
                loop_.frame();
                loop_.runFor(c.seconds, true, [&](float t) {
                    // The position is interpolated from start to end: with x from 100 to 300, t =
                    // 0.25 gives 150.
                    input.pointerMove(kPointer, {c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t});
                });
                // The release uses the exact end point, whatever the last interpolated position
                // was.
                input.pointerUp(kPointer, {c.x2, c.y2});
                loop_.frame();
            } else if constexpr (std::is_same_v<T, script::Key>) {
                // Every name but "escape" means f here, which relies on parseCommand accepting
                // only those two.
                input.keyDown(c.name == "escape" ? Key::escape : Key::f);
                loop_.frame();
            } else if constexpr (std::is_same_v<T, script::Aim>) {
                return aim(line, c);
            } else if constexpr (std::is_same_v<T, script::Expect>) {
                return expect(line, c);
            }
            return exitOk;
        },
        line.command);
}

// The aim is noted only after the view has turned, so a failed one leaves no note.
int ScriptRunner::aim(const ScriptLine& line, const script::Aim& a) {
    std::string error;
    if (!aimPlayerView(loop_.engine().scene(), a.objectName, error)) {
        errors_ << "line " << line.number << ": aim: " << error << "\n";
        return exitUsage;
    }
    loop_.noteAim(a.objectName);
    return exitOk;
}

// std::get throws if the stored type does not fit `kind`, so both must be set together, as
// parseExpect does.
int ScriptRunner::expect(const ScriptLine& line, const script::Expect& e) {
    Engine& engine = loop_.engine();
    std::string actual;
    bool ok = false;
    switch (e.kind) {
        case script::Expect::Kind::scene:
            actual = engine.scene().name();
            ok = actual == std::get<std::string>(e.value);
            break;
        case script::Expect::Kind::pref: {
            const int saved = engine.prefs().getInt(e.field);
            actual = std::to_string(saved);
            ok = saved == std::get<std::int32_t>(e.value);
            break;
        }
        case script::Expect::Kind::match: {
            const FieldCheck check = checkMatchField(engine, e.field, std::get<script::MatchValue>(e.value));
            // A missing field, or one holding another kind of value, is reported as a line that
            // cannot run (exitUsage), distinct from a comparison that came out false
            // (exitExpectFailed).
            if (!check.found) {
                errors_ << "line " << line.number << ": " << line.text << ": no match field named \"" << e.field
                        << "\"\n";
                return exitUsage;
            }
            if (!check.comparable) {
                errors_ << "line " << line.number << ": " << line.text << ": match." << e.field << " holds "
                        << check.holds << ", not " << e.written << "\n";
                return exitUsage;
            }
            actual = check.actual;
            ok = check.matches;
            break;
        }
    }
    if (ok) return exitOk;
    errors_ << "line " << line.number << ": " << line.text << " failed: expected " << e.written << ", got " << actual
            << "\n";
    return exitExpectFailed;
}

}  // namespace tl
