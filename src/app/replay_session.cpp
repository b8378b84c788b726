// The replay loop: the recorded lengths go to the engine; a window paces them against real time times the speed.
#include "app/replay_session.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/exit_codes.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/view_override.hpp"

namespace tl {

std::optional<int> readReplayFile(const std::string& path, replay::Replay& replay, std::ostream& err) {
    const auto fail = [&](const std::string& why) {
        err << "timberline: --replay: \"" << path << "\": " << why << "\n";
        return std::optional<int>(exitUsage);
    };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return fail("no such file");
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail(ec.message());
    if (size > replay::kMaxFileBytes) {
        return fail(fmt::format("{} bytes, more than any replay holds ({})", size, replay::kMaxFileBytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    replay::DecodeResult decoded = replay::decode(buffer.str(), TIMBERLINE_VERSION);
    if (!decoded.replay) return fail(decoded.error);
    replay = std::move(*decoded.replay);
    return std::nullopt;
}

void listReplay(const replay::Replay& replay, std::ostream& out) {
    double seconds = 0.0;
    for (const replay::FrameTimeRun& run : replay.frameTimes) seconds += static_cast<double>(run.seconds) * run.count;
    out << fmt::format("scene {}\nmission \"{}\"\nbuild {}\nseed {}\nframes {} ({:.2f} s)\nshots {}\n", replay.scene,
                       replay.mission, replay.build, replay.seed, replay.frames, seconds, replay.shots.size());
    std::vector<float> lengths = replay::frameLengths(replay);
    double at = 0.0;
    uint32_t frame = 0;
    for (size_t k = 0; k < replay.shots.size(); ++k) {
        for (; frame < replay.shots[k]; ++frame) at += lengths[frame];
        out << fmt::format("shot {} frame {} at {:.2f} s\n", k + 1, replay.shots[k], at);
    }
}

namespace {

/// The replay's own view, never the game's: the game's cameras, a free camera orbiting the
/// player's view point at a distance (turned by a drag), or a chase of each round in flight.
struct ReplayView {
    enum class Mode { game, free, rounds };
    Mode mode = Mode::game;
    float yaw = 0.0f;
    float pitch = 20.0f;
    float distance = 12.0f;
    Handle<SceneObject> round;
    uint32_t roundsSeen = 0;
};

Vec3 viewPoint(Engine& engine) {
    const std::vector<Camera*> cameras = Camera::inRenderOrder(engine.scene());
    return cameras.empty() ? Vec3(0.0f, 2.0f, 0.0f) : cameras.front()->transform().position();
}

/// The newest round in flight, once a shot beyond the ones already followed has been fired.
void pickRound(Engine& engine, const ReplayPlayer& player, ReplayView& view) {
    const std::vector<uint32_t>& shots = player.replay().shots;
    while (view.roundsSeen < shots.size() && shots[view.roundsSeen] < player.frame()) {
        ++view.roundsSeen;
        const std::vector<SceneObject*> rounds = engine.scene().findAllWithTag("Bullet");
        if (!rounds.empty()) view.round = rounds.back();
    }
    if (view.round && !view.round->activeInHierarchy()) view.round = {};
}

/// Sets the renderer's view for this frame; true while it follows a round (the replay then slows).
bool placeView(Engine& engine, const ReplayPlayer& player, ReplayView& view) {
    ViewOverride& override = engine.system<ViewOverride>();
    if (view.mode == ReplayView::Mode::rounds) {
        pickRound(engine, player, view);
        if (SceneObject* round = view.round.get()) {
            // Close behind the round and a little above, looking where it flies. This is the replay's
            // bullet view: it draws only, so it shows misses as well as hits and never slows the game.
            const Transform& t = round->transform();
            override.set(t.position() - t.forward() * 1.2f + t.up() * 0.15f, t.rotation(), 40.0f);
            return true;
        }
    }
    if (view.mode == ReplayView::Mode::free) {
        const Quat turn = euler(view.pitch, view.yaw, 0.0f);
        override.set(viewPoint(engine) - turn * axis::forward * view.distance, turn, 60.0f);
        return false;
    }
    override.clear();
    return false;
}

/// Keys and drags of a window while it replays.
struct Steering {
    double speed = 1.0;
    bool paused = false;
    bool step = false;
    bool stop = false;
};

void steer(Input& controls, Steering& s, ReplayView& view) {
    controls.beginFrame();
    if (controls.keyPressed(Key::space)) s.paused = !s.paused;
    if (controls.keyPressed(Key::up)) s.speed = std::min(kMaxReplaySpeed, s.speed * 2.0);
    if (controls.keyPressed(Key::down)) s.speed = std::max(kMinReplaySpeed, s.speed / 2.0);
    if (controls.keyPressed(Key::right)) s.step = true;
    if (controls.keyPressed(Key::c)) {
        view.mode = view.mode == ReplayView::Mode::game   ? ReplayView::Mode::free
                    : view.mode == ReplayView::Mode::free ? ReplayView::Mode::rounds
                                                          : ReplayView::Mode::game;
    }
    if (controls.keyPressed(Key::escape)) s.stop = true;
    if (view.mode == ReplayView::Mode::free && controls.touchCount() > 0) {
        const Vec2 d = controls.touch(0).deltaPosition;
        view.yaw += d.x * 0.3f;
        view.pitch = std::clamp(view.pitch - d.y * 0.3f, -80.0f, 80.0f);
    }
}

}  // namespace

int playReplay(FrameLoop& loop, ReplayPlayer& player, const ReplayControls& controls, std::ostream& err) {
    Engine& engine = loop.engine();
    Input steeringInput;
    std::string error;
    const auto runOne = [&](bool show) {
        if (!player.queueNext(error)) return false;
        const bool open = loop.replayFrame(player.nextLength(), steeringInput, show);
        player.frameDone();
        return open;
    };
    const auto failed = [&]() -> int {
        if (error.empty()) return exitOk;
        err << "timberline: replay \"" << controls.source << "\": " << error << "\n";
        return exitUsage;
    };
    if (controls.shot) {
        if (const auto from = player.shotLeadIn(*controls.shot)) {
            err << fmt::format("timberline: replay: shot {} is at frame {}; playing from frame {}\n", *controls.shot,
                               player.replay().shots[static_cast<size_t>(*controls.shot) - 1], *from);
            while (player.frame() < *from && !player.done()) {
                if (!runOne(false)) return failed();
            }
        } else {
            err << fmt::format("timberline: replay: there is no shot {}; the run has {}\n", *controls.shot,
                               player.replay().shots.size());
        }
    }
    if (loop.backend().fixedFrameRate() > 0) {
        while (!player.done()) {
            if (!runOne(true)) break;
        }
        return failed();
    }
    Steering s;
    s.speed = controls.speed;
    s.paused = controls.startPaused;
    ReplayView view;
    // Playing from a shot is watching that round: the view follows it, as from then on every round.
    if (controls.shot) view.mode = ReplayView::Mode::rounds;
    view.roundsSeen = 0;
    while (view.roundsSeen < player.replay().shots.size() && player.replay().shots[view.roundsSeen] < player.frame()) {
        ++view.roundsSeen;
    }
    bool following = false;
    loop.setCaption([&] {
        const char* views[] = {"", "  -  free camera", "  -  following the rounds"};
        const std::string pace = s.paused ? std::string("paused") : fmt::format("{:g}x", s.speed * (following ? 0.25 : 1.0));
        return fmt::format("Replay  {}{}", pace, views[static_cast<int>(view.mode)]);
    });
    err << "timberline: replay: space pauses, up/down arrows change the speed, right arrow steps, c changes the "
           "view (game, free, following each round), escape stops\n";
    double budget = 0.0;
    (void)loop.backend().frameSeconds();
    while (!player.done() && !s.stop) {
        const double real = loop.backend().frameSeconds();
        // A round is watched at a quarter of the speed chosen, whatever it is.
        if (!s.paused) budget += real * s.speed * (following ? 0.25 : 1.0);
        int due = 0;
        if (s.paused) {
            due = s.step ? 1 : 0;
            s.step = false;
            budget = 0.0;
        } else {
            double b = budget;
            for (uint32_t f = player.frame(); f < player.replay().frames && due < 8; ++f) {
                const double length = player.nextLength();
                if (b < length) break;
                b -= length;
                ++due;
            }
            budget = due == 8 ? 0.0 : b;
        }
        bool open = true;
        for (int i = 0; i < due && open && !player.done(); ++i) {
            open = runOne(i + 1 == due);
            if (!error.empty()) return failed();
        }
        if (due == 0) open = loop.redraw(steeringInput);
        if (!open) break;
        steer(steeringInput, s, view);
        following = placeView(engine, player, view);
    }
    engine.system<ViewOverride>().clear();
    loop.setCaption({});
    // Stopped early, the rest runs unseen: the game then goes on from where the run ended, not
    // from the middle of it (where it would pay the run's cash a second time).
    if (s.stop) {
        while (!player.done() && error.empty()) {
            if (!runOne(false)) break;
        }
    }
    return failed();
}

bool reportReplayEnd(const ReplayPlayer& player, std::ostream& err) {
    if (!player.done()) {
        err << fmt::format("timberline: replay: stopped at frame {} of {}\n", player.frame(), player.replay().frames);
        return true;
    }
    if (player.endedAsRecorded()) {
        err << fmt::format("timberline: replay: {} frames, ended where the run ended (state {:016x})\n",
                           player.replay().frames, player.endHash());
        return true;
    }
    err << fmt::format(
        "timberline: replay: {} frames, but ended in state {:016x} where the run ended in {:016x}: this build plays "
        "the run differently\n",
        player.replay().frames, player.endHash(), player.replay().endHash);
    return false;
}

}  // namespace tl
