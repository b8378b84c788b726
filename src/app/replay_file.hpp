// The replay file: one level run as its starting state and the input stream, varint-coded, checked on the way in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tl::replay {

/// Bumped whenever the layout below changes; a file of another format is refused by name.
inline constexpr std::uint32_t kFormat = 2;
/// Far above a long hunt (an hour of steady dragging is a few MB); a bigger file is not read.
inline constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
/// Pointer ids a run can use: the mouse, the script's two fingers and a hand of touches.
inline constexpr int kMaxPointers = 16;
inline constexpr std::size_t kMaxTextBytes = 256;
inline constexpr std::uint32_t kMaxFrames = 100'000'000;

/// One queued input event. `key` is the game key's number; `target` names the object an
/// `aim` turned the view at (scripts only), looked up in the scene, never used otherwise.
struct Event {
    enum class Kind : std::uint8_t { down, move, up, key, aim };
    Kind kind = Kind::down;
    int pointer = 0;
    float x = 0.0f;
    float y = 0.0f;
    int key = 0;
    std::string target;
    bool operator==(const Event&) const = default;
};

/// The events queued before frame `index` (0 is the level's first frame); only frames with input are kept.
struct InputFrame {
    std::uint32_t index = 0;
    std::vector<Event> events;
    bool operator==(const InputFrame&) const = default;
};

/// `count` frames in a row of the same length, as the frame loop handed them to the engine.
struct FrameTimeRun {
    std::uint32_t count = 0;
    float seconds = 0.0f;
    bool operator==(const FrameTimeRun&) const = default;
};

/// The screen took this size before frame `frame` (a window resized or went fullscreen).
struct ScreenChange {
    std::uint32_t frame = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenChange&) const = default;
};

/// A value of the game's shared state, as the registry holds it.
using Value = std::variant<bool, int, double, std::string>;

/// The player's settings that steer the run: how a drag turns the view and which side the
/// buttons are on. Sound and display settings change nothing a replay checks.
struct Handling {
    /// Zoom steps a replay keeps a turn multiplier for; the deepest scope has fewer.
    static constexpr int kZoomSteps = 8;
    float lookSensitivity = 1.0f;
    /// Per zoom step; empty: the step's field of view over the unzoomed one.
    std::array<std::optional<float>, kZoomSteps> zoomMultipliers{};
    bool invertVertical = false;
    bool leftHanded = false;
    bool operator==(const Handling&) const = default;
};

/// The engine's clocks when the level loaded.
struct Clock {
    double time = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    int maxFixedStepsPerFrame = 8;
    bool operator==(const Clock&) const = default;
};

struct Replay {
    std::string build;    // the game version that recorded it
    std::string scene;    // the level scene, checked against the catalogue before it loads
    std::string mission;  // what was launched ("wolf:3", "map:12"), for people to read
    std::uint64_t seed = 1;
    std::array<std::uint32_t, 4> random{};
    Clock clock;
    int width = 1024;
    int height = 768;
    std::vector<std::pair<std::string, int>> prefs;     // the saves the run started from, sorted
    Handling handling;                                   // the player's settings the run played with
    std::vector<std::pair<std::string, Value>> shared;  // shared state at the load
    std::uint32_t frames = 0;
    std::vector<FrameTimeRun> frameTimes;  // add up to `frames`
    std::vector<ScreenChange> screens;
    std::vector<InputFrame> input;
    std::vector<std::uint32_t> shots;  // frames in which a round was fired, ascending
    /// The run ended by leaving the level (its last frame asked for another scene); the end
    /// hash was then taken as that load began.
    bool endedByLoad = false;
    std::uint64_t endHash = 0;
    bool operator==(const Replay&) const = default;
};

/// The file's bytes. Frame lengths are stored exactly (whole milliseconds as a small delta
/// from the run before, anything else as its bits), so a replay feeds the engine the same floats.
std::string encode(const Replay& replay);

struct DecodeResult {
    std::optional<Replay> replay;
    /// What is wrong, in plain words, when `replay` is empty ("truncated: …", "damaged: …").
    std::string error;
};

/// Reads a file's bytes. Refuses, with one message naming the fault, anything that is not a
/// whole, intact replay of this format made by `build` (empty accepts any build): a foreign
/// file, another format or build, a short or damaged file, counts or values out of range.
/// Never reads past `bytes` and never allocates more than the bytes could hold.
DecodeResult decode(std::string_view bytes, std::string_view build);

/// `bytes` with its length and checksum made right for what it holds (for the fuzzer, which
/// would otherwise never get past the checksum); bytes too short for a header come back as they are.
std::string reseal(std::string bytes);

/// The frame length of every frame, expanded from the runs.
std::vector<float> frameLengths(const Replay& replay);

}  // namespace tl::replay
