// Plays a replay in an engine: puts its level start back, then feeds each frame its input and length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_file.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// The frame loop runs the frames (so a window draws them); the player says what goes into
/// each one. It never records and never saves: the caller has put the engine's saves on a
/// scratch copy (Prefs::beginScratch) or opened no save file at all.
class ReplayPlayer final : public Engine::LoadObserver {
public:
    ReplayPlayer(Engine& engine, replay::Replay replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Loads the recorded level as it started. False with the fault in `error` (see checkLevelStart).
    bool start(std::string& error);

    const replay::Replay& replay() const { return replay_; }
    /// Frames run so far; the next frame's number.
    uint32_t frame() const { return next_; }
    bool done() const { return next_ >= replay_.frames; }
    /// Length of the next frame, as recorded.
    float nextLength() const { return lengths_[next_]; }
    /// Game seconds the recorded frames add up to before frame `frame` (real seconds of play).
    double secondsBefore(uint32_t frame) const;

    /// Puts the next frame's screen size and input into the engine. False, with `error`, when
    /// an aim names no object of the scene (the run is not this game's any more).
    bool queueNext(std::string& error);
    /// The frame loop ran the frame queueNext() prepared.
    void frameDone();

    /// Once done(): the hash of the state the replay ended in, taken where the recording took its own.
    uint64_t endHash() const { return endHash_.value_or(0); }
    bool endedAsRecorded() const { return endHash_ && *endHash_ == replay_.endHash; }

    /// The frame to fast-forward to for shot `k` (1-based): a second of play before it, or
    /// nothing when the run has no such shot.
    std::optional<uint32_t> shotLeadIn(int k) const;

    void beforeLoad(Engine& engine, const std::string& scene) override;
    void betweenScenes(Engine& engine, const std::string& scene) override;
    void afterLoad(Engine&) override {}

private:
    Engine& engine_;
    replay::Replay replay_;
    std::vector<float> lengths_;
    uint32_t next_ = 0;
    size_t nextInput_ = 0;
    size_t nextScreen_ = 0;
    bool started_ = false;
    /// The start's load is under way: its recorded start goes in once the old scene is gone.
    bool restoring_ = false;
    std::optional<uint64_t> endHash_;
};

}  // namespace tl
