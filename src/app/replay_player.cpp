// Replays feed the engine what the recorder saw, frame by frame, and take the end hash where it did.
#include "app/replay_player.hpp"

#include "app/level_start.hpp"
#include "app/view_aim.hpp"

namespace tl {

ReplayPlayer::ReplayPlayer(Engine& engine, replay::Replay replay)
    : engine_(engine), replay_(std::move(replay)), lengths_(replay::frameLengths(replay_)) {}

ReplayPlayer::~ReplayPlayer() {
    if (started_) engine_.setLoadObserver(nullptr);
}

bool ReplayPlayer::start(std::string& error) {
    for (const replay::InputFrame& frame : replay_.input) {
        for (const replay::Event& e : frame.events) {
            if (e.kind == replay::Event::Kind::key && e.key >= static_cast<int>(Key::count)) {
                error = "a key the game does not have (" + std::to_string(e.key) + ")";
                return false;
            }
        }
    }
    if (!checkLevelStart(engine_, replay_, error)) return false;
    engine_.setLoadObserver(this);
    started_ = true;
    restoring_ = true;
    const bool loaded = engine_.loadSceneNow(replay_.scene);
    restoring_ = false;
    if (!loaded) {
        error = "the scene \"" + replay_.scene + "\" did not load";
        return false;
    }
    if (done()) endHash_ = stateHash(engine_);
    return true;
}

double ReplayPlayer::secondsBefore(uint32_t frame) const {
    double sum = 0.0;
    for (uint32_t i = 0; i < frame && i < lengths_.size(); ++i) sum += lengths_[i];
    return sum;
}

bool ReplayPlayer::queueNext(std::string& error) {
    if (done()) return true;
    Input& input = engine_.input();
    while (nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame <= next_) {
        const replay::ScreenChange& s = replay_.screens[nextScreen_++];
        input.setScreenSize(s.width, s.height);
    }
    if (nextInput_ < replay_.input.size() && replay_.input[nextInput_].index == next_) {
        for (const replay::Event& e : replay_.input[nextInput_].events) {
            if (e.kind == replay::Event::Kind::aim) {
                if (!aimPlayerView(engine_.scene(), e.target, error)) return false;
                continue;
            }
            InputEvent event;
            event.kind = static_cast<InputEvent::Kind>(e.kind);
            event.pointer = e.pointer;
            event.topLeft = {e.x, e.y};
            event.key = static_cast<Key>(e.key);
            input.queue(event);
        }
        ++nextInput_;
    }
    return true;
}

void ReplayPlayer::frameDone() {
    if (done()) return;
    ++next_;
    if (done() && !endHash_) endHash_ = stateHash(engine_);
}

void ReplayPlayer::beforeLoad(Engine& engine, const std::string&) {
    // The recording's last frame asked for another scene: its end was taken as that load began.
    if (replay_.endedByLoad && engine.inFrame() && next_ + 1 == replay_.frames) endHash_ = stateHash(engine);
}

void ReplayPlayer::betweenScenes(Engine& engine, const std::string&) {
    // The scene played before (a level's result panel for "Watch again") has gone, and with it
    // whatever its onDestroy put into the clocks or shared state: the start goes in over that.
    if (restoring_) applyLevelStart(engine, replay_);
}

std::optional<uint32_t> ReplayPlayer::shotLeadIn(int k) const {
    if (k < 1 || static_cast<size_t>(k) > replay_.shots.size()) return std::nullopt;
    const uint32_t shot = replay_.shots[static_cast<size_t>(k) - 1];
    uint32_t frame = shot;
    double lead = 0.0;
    while (frame > 0 && lead < 1.0) lead += lengths_[--frame];
    return frame;
}

}  // namespace tl
