// The recorder keeps only frames with input, and frame lengths as runs of equal values.
#include "app/replay_recorder.hpp"

#include <ostream>

#include "app/bit_copy.hpp"
#include "app/level_start.hpp"
#include "rig/gun.hpp"
#include "rig/weapon_holder.hpp"

namespace tl {

std::optional<float> lastShotTime(Engine& engine) {
    const GunHanddle* holder = engine.scene().findComponent<GunHanddle>();
    if (!holder) return std::nullopt;
    const Gun* gun = holder->CurrentGun.get();
    if (!gun) return std::nullopt;
    return gun->timefire;
}

ReplayRecorder::ReplayRecorder(Engine& engine, uint64_t seed, Sink sink, std::ostream& err)
    : engine_(engine), seed_(seed), sink_(std::move(sink)), err_(err) {}

ReplayRecorder::~ReplayRecorder() { detach(); }

void ReplayRecorder::attach() {
    if (attached_) return;
    attached_ = true;
    engine_.setLoadObserver(this);
    engine_.input().setEventTap([this](const InputEvent& e) {
        if (!run_) return;
        replay::Event event;
        event.kind = static_cast<replay::Event::Kind>(e.kind);
        event.pointer = e.kind == InputEvent::Kind::key ? 0 : e.pointer;
        event.x = e.topLeft.x;
        event.y = e.topLeft.y;
        event.key = static_cast<int>(e.key);
        if (event.pointer < 0 || event.pointer >= replay::kMaxPointers) {
            err_ << "timberline: replay: finger " << event.pointer << " is beyond the " << replay::kMaxPointers
                 << " a replay holds; this run is not recorded\n";
            run_.reset();
            return;
        }
        queued_.push_back(std::move(event));
    });
    engine_.app().setReplayOffered(true);
}

void ReplayRecorder::detach() {
    if (!attached_) return;
    attached_ = false;
    engine_.setLoadObserver(nullptr);
    engine_.input().setEventTap({});
    queued_.clear();
}

void ReplayRecorder::noteAim(const std::string& target) {
    if (!run_ || target.size() > replay::kMaxTextBytes) return;
    replay::Event event;
    event.kind = replay::Event::Kind::aim;
    event.target = target;
    queued_.push_back(std::move(event));
}

void ReplayRecorder::beforeFrame(float seconds) {
    if (!run_) {
        queued_.clear();
        return;
    }
    replay::Replay& r = *run_;
    const uint32_t index = r.frames;
    const Input& input = engine_.input();
    if (input.screenWidth() != width_ || input.screenHeight() != height_) {
        width_ = input.screenWidth();
        height_ = input.screenHeight();
        r.screens.push_back({index, width_, height_});
    }
    if (!queued_.empty()) {
        r.input.push_back({index, std::move(queued_)});
        queued_.clear();
    }
    if (!r.frameTimes.empty() &&
        bitCopy<uint32_t>(r.frameTimes.back().seconds) == bitCopy<uint32_t>(seconds)) {
        ++r.frameTimes.back().count;
    } else {
        r.frameTimes.push_back({1, seconds});
    }
    ++r.frames;
}

void ReplayRecorder::afterFrame() {
    if (!run_) return;
    // Found once a run, not every frame: a search walks every object of the level.
    if (!holder_) holder_ = engine_.scene().findComponent<GunHanddle>();
    const Gun* gun = holder_ ? holder_->CurrentGun.get() : nullptr;
    const std::optional<float> shot = gun ? std::optional<float>(gun->timefire) : std::nullopt;
    if (shot && hadRifle_ && *shot != lastShotTime_) run_->shots.push_back(run_->frames - 1);
    hadRifle_ = shot.has_value();
    if (shot) lastShotTime_ = *shot;
    if (run_->frames >= replay::kMaxFrames) end(false);
}

std::optional<replay::Replay> ReplayRecorder::end(bool byLoad) {
    if (!run_) return std::nullopt;
    replay::Replay finished = std::move(*run_);
    run_.reset();
    queued_.clear();
    finished.endedByLoad = byLoad;
    finished.endHash = stateHash(engine_);
    if (sink_) sink_(finished);
    return finished;
}

std::optional<replay::Replay> ReplayRecorder::finish() { return end(false); }

void ReplayRecorder::beforeLoad(Engine& engine, const std::string&) {
    // The frame asking for the load is the run's last, ended with the old scene still whole.
    if (run_) end(engine.inFrame());
    starting_.reset();
}

void ReplayRecorder::betweenScenes(Engine& engine, const std::string& scene) {
    // The next scene's start is taken once the old one has gone and before the new one is built:
    // the old scene's onDestroy may change the clocks (the bullet camera gives back the physics
    // step) and a replay puts the start back at this same point, whatever scene it leaves.
    if (isLevelScene(engine, scene)) starting_ = captureLevelStart(engine, scene, seed_);
}

void ReplayRecorder::afterLoad(Engine& engine) {
    if (!starting_) return;
    run_ = std::move(starting_);
    starting_.reset();
    queued_.clear();
    width_ = run_->width;
    height_ = run_->height;
    holder_ = {};
    const std::optional<float> shot = lastShotTime(engine);
    hadRifle_ = shot.has_value();
    lastShotTime_ = shot.value_or(0.0f);
}

}  // namespace tl
