// Runs the soak's actions as frames of touches and keys, the way a player's input reaches the game.
#include "app/soak.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/soak_plan.hpp"
#include "level/mission_launch.hpp"

namespace tl {

namespace {

// Turns each SoakAction into input calls and frames. perform picks the run overload for the
// action, which adds to its counter in the shared summary and advances the game through step,
// directly or by way of span. The frame count in that summary is also the soak's clock. The loop
// and the summary are held by reference and must outlive the object.
class SoakRun {
public:
    // Members are initialised in the order they are declared, and input_ is taken from engine_, so
    // engine_ must stay declared before it.
    SoakRun(FrameLoop& loop, SoakSummary& summary)
        : loop_(loop), engine_(loop.engine()), input_(engine_.input()), summary_(summary),
          rate_(loop.backend().fixedFrameRate()) {}

    // Time comes from frames, not from a wall clock: 90 frames at a rate of 60 make 1.5 seconds.
    // The rate must be above zero.
    double now() const { return static_cast<double>(summary_.frames) / rate_; }

    /// Where the last frame drew buttons and on-screen controls.
    std::vector<Rect> pressable() const {
        // The rectangles are copied out, so the caller can keep them while later frames draw anew.
        std::vector<Rect> rects;
        for (const DrawCommand& c : engine_.gui().drawList().inRenderOrder()) {
            if (c.kind == DrawKind::button || c.kind == DrawKind::screenTexture) rects.push_back(c.rect);
        }
        return rects;
    }

    void perform(const SoakAction& action) {
        // Overload resolution chooses the handler, so an action type without a run overload fails
        // to compile.
        std::visit([this](const auto& a) { run(a); }, action);
    }

private:
    /// One frame; notes the scene it ends on. False once the run is over.
    bool step() {
        // A copy, because the frame may replace the scene this name belongs to.
        const std::string before = engine_.scene().name();
        const bool going = loop_.frame();
        ++summary_.frames;
        const std::string& after = engine_.scene().name();
        // The search keeps each name once, in the order first shown.
        if (std::find(summary_.scenesSeen.begin(), summary_.scenesSeen.end(), after) == summary_.scenesSeen.end()) {
            summary_.scenesSeen.push_back(after);
        }
        // switching_ is set while the soak runs the frame after its own load or launch, so that
        // change is not put down to input.
        if (after != before && !switching_) ++summary_.loadsByInput;
        return going;
    }
    /// Frames for `seconds`, at least one; `during(progress)` before each.
    template <class During>
    void span(float seconds, During during) {
        // 0.05 seconds at a rate of 60 gives 3 frames; 0 seconds rounds to 0 and is raised to 1,
        // so every action moves the clock and the soak's loop cannot stall.
        const long count = std::max(1L, std::lround(static_cast<double>(seconds) * rate_));
        for (long i = 1; i <= count; ++i) {
            // Counting from 1 makes the last progress exactly 1: four frames give 0.25, 0.5, 0.75
            // and 1, so a drag reaches its end before the release.
            during(static_cast<float>(i) / static_cast<float>(count));
            // Ends only the span. The calling action still lifts its fingers and runs its closing
            // step.
            if (!step()) return;
        }
    }

    void run(const soak::Tap& a) {
        ++summary_.taps;
        if (a.onTarget) ++summary_.tapsOnTargets;
        input_.pointerDown(kFirst, a.at);
        step();
        input_.pointerUp(kFirst, a.at);
        step();
    }
    void run(const soak::Drag& a) {
        ++summary_.drags;
        input_.pointerDown(kFirst, a.from);
        step();
        span(a.seconds, [&](float t) { input_.pointerMove(kFirst, a.from + (a.to - a.from) * t); });
        input_.pointerUp(kFirst, a.to);
        step();
    }
    void run(const soak::Hold& a) {
        ++summary_.holds;
        input_.pointerDown(kFirst, a.first);
        // Both fingers go down before the one step, so the same frame receives them together; the
        // release below is paired in the same way.
        input_.pointerDown(kSecond, a.second);
        step();
        span(a.seconds, [&](float t) {
            input_.pointerMove(kFirst, a.first + (a.firstTo - a.first) * t);
            input_.pointerMove(kSecond, a.second + (a.secondTo - a.second) * t);
        });
        input_.pointerUp(kFirst, a.firstTo);
        input_.pointerUp(kSecond, a.secondTo);
        step();
    }
    void run(const soak::Press& a) {
        ++summary_.keys;
        input_.keyDown(a.key);
        step();
    }
    void run(const soak::Wait& a) {
        ++summary_.waits;
        span(a.seconds, [](float) {});
    }
    void run(const soak::LoadScene& a) {
        ++summary_.sceneLoads;
        engine_.loadScene(a.name);
        // Covers just the next step. It has to be lowered again, or later scene changes made by
        // input would go uncounted.
        switching_ = true;
        step();
        switching_ = false;
    }
    void run(const soak::LaunchMission& a) {
        ++summary_.missions;
        launchMission(engine_, a.choice);
        switching_ = true;
        step();
        switching_ = false;
    }

    static constexpr int kFirst = 0;
    static constexpr int kSecond = 1;

    FrameLoop& loop_;
    Engine& engine_;
    Input& input_;
    SoakSummary& summary_;
    int rate_;
    bool switching_ = false;
};

}  // namespace

SoakSummary runSoak(FrameLoop& loop, double seconds, uint64_t seed) {
    SoakSummary summary;
    Engine& engine = loop.engine();
    std::vector<std::string> scenes;
    for (const auto& entry : engine.scenes().entries()) scenes.push_back(entry.name);
    const Input& input = engine.input();
    SoakPlan plan(seed, seconds, scenes, input.screenWidth(), input.screenHeight());
    SoakRun run(loop, summary);
    // step notes a scene only after a frame, so the starting one is entered here; otherwise it
    // could be listed as missed.
    summary.scenesSeen.push_back(engine.scene().name());
    // The time is tested between actions, so an action begun just before the limit runs to its
    // end.
    while (run.now() < seconds && !loop.over()) {
        // Read afresh for each action, since the frames of the previous one may have changed what
        // is drawn.
        const std::vector<Rect> pressable = run.pressable();
        run.perform(plan.next(run.now(), pressable));
        if (engine.app().quitRequested()) {
            // Random taps find the quit button soon; stopping there would leave most scenes unvisited.
            ++summary.quitsAnswered;
            engine.app().cancelQuit();
            engine.loadScene("Newmenu");
        }
    }
    summary.seconds = run.now();
    summary.quit = loop.over();
    // Walks the catalogue's own list, so missed scenes come out in catalogue order.
    for (const std::string& name : scenes) {
        if (std::find(summary.scenesSeen.begin(), summary.scenesSeen.end(), name) == summary.scenesSeen.end()) {
            summary.scenesMissed.push_back(name);
        }
    }
    return summary;
}

void printSoakSummary(const SoakSummary& s, uint64_t seed, std::ostream& out) {
    out << "soak: seed " << seed << ", " << s.seconds << " s of game time in " << s.frames << " frames"
        << (s.quit ? " (the game quit)" : "") << "\n";
    if (s.quitsAnswered > 0) out << "soak: the input quit the game " << s.quitsAnswered << " times; each time it went on from the menu\n";
    out << "soak: " << s.taps << " taps (" << s.tapsOnTargets << " on buttons and controls), " << s.drags
        << " drags, " << s.holds << " two-finger holds, " << s.keys << " keys, " << s.waits << " waits\n";
    out << "soak: " << s.sceneLoads << " scene loads of the walk, " << s.missions << " missions launched, "
        << s.loadsByInput << " scene changes caused by input\n";
    out << "soak: scenes shown:";
    for (const std::string& name : s.scenesSeen) out << " " << name;
    out << "\n";
    if (!s.scenesMissed.empty()) {
        out << "soak: scenes of the catalogue never shown:";
        for (const std::string& name : s.scenesMissed) out << " " << name;
        out << "\n";
    }
}

}  // namespace tl
