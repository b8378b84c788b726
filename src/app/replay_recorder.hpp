// Records every level run as a replay: its start as the level loads, then each frame's input and length.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_file.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

class GunHanddle;

/// Watches scene loads and the input queue of one engine. A run starts when a level scene
/// loads and ends when the next scene loads (the replay then ends with that frame) or when
/// finish() is called; each finished run goes to the sink. Frames are noted by the frame
/// loop around Engine::frame, so the recorder sees exactly the lengths the engine ran.
class ReplayRecorder final : public Engine::LoadObserver {
public:
    using Sink = std::function<void(const replay::Replay&)>;
    /// `seed` is the run's --seed, kept for people to read; `err` takes the one line said when
    /// a run cannot be recorded (more fingers than a replay holds).
    ReplayRecorder(Engine& engine, uint64_t seed, Sink sink, std::ostream& err);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Starts and stops watching (a replay playing in the same engine must not be recorded).
    void attach();
    void detach();

    /// Around each frame the loop runs, with the length it hands the engine.
    void beforeFrame(float seconds);
    void afterFrame();
    /// A script turned the player's view at `target` before the next frame.
    void noteAim(const std::string& target);

    bool recording() const { return run_.has_value(); }
    /// Ends the run being recorded with the frame just run, hands it to the sink and returns it.
    std::optional<replay::Replay> finish();

    void beforeLoad(Engine& engine, const std::string& scene) override;
    void betweenScenes(Engine& engine, const std::string& scene) override;
    void afterLoad(Engine& engine) override;

private:
    std::optional<replay::Replay> end(bool byLoad);

    Engine& engine_;
    uint64_t seed_;
    Sink sink_;
    std::ostream& err_;
    bool attached_ = false;
    std::optional<replay::Replay> starting_;
    std::optional<replay::Replay> run_;
    std::vector<replay::Event> queued_;
    int width_ = 0;
    int height_ = 0;
    Handle<GunHanddle> holder_;
    float lastShotTime_ = 0.0f;
    bool hadRifle_ = false;
};

/// When the player's rifle last fired, in game time, or nothing without a rifle in hand.
std::optional<float> lastShotTime(Engine& engine);

}  // namespace tl
