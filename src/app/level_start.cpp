// Level starts for replays: taken from the engine as a level loads, checked and put back as it loads again.
#include "app/level_start.hpp"

#include <algorithm>

#include "core/match_state.hpp"
#include "level/mission_hud.hpp"
#include "platform/settings/settings.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

namespace {

// The level scenes of the catalogue, by build index: "Level1" to "Level6", "Level8", "Level9".
constexpr int kFirstLevelIndex = 1;
// Build indices have no gap where the names do: with no "Level7", "Level8" has index 7 and
// "Level9" index 8.
constexpr int kLastLevelIndex = 8;

// 64-bit FNV-1a, fed piece by piece: each byte is xored in before the multiply, so the order of
// the calls counts as much as the data.
struct Hasher {
    uint64_t value = 0xcbf29ce484222325ULL;
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ULL;
    }
    // The length goes in first, so neighbouring texts cannot run together: "ab" then "c" hashes
    // differently from "a" then "bc".
    void text(const std::string& t) {
        const uint64_t size = t.size();
        bytes(&size, sizeof size);
        bytes(t.data(), t.size());
    }
    // Hashes the bytes as they lie in memory, so it suits only types without padding. Values that
    // compare equal can still differ here: 0.0f and -0.0f do.
    template <class T>
    void plain(const T& v) {
        bytes(&v, sizeof v);
    }
};

void hashValue(Hasher& h, const StateValue& value) {
    // The kind goes in ahead of the value, so two kinds with the same bytes, such as an integer 0
    // and a float 0, hash apart.
    h.plain(static_cast<uint8_t>(value.index()));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                h.text(v);
            } else {
                h.plain(v);
            }
        },
        value);
}

}  // namespace

// An unknown name gives a null entry and so false; a known one must match letter for letter and
// have a level's build index.
bool isLevelScene(Engine& engine, const std::string& scene) {
    const SceneRegistry::Entry* entry = engine.scenes().find(scene);
    return entry && entry->name == scene && entry->buildIndex >= kFirstLevelIndex && entry->buildIndex <= kLastLevelIndex;
}

// Only reads the engine. applyLevelStart puts back the same fields one by one, so a field added
// here needs its line there too, or the replay drifts from the run.
replay::Replay captureLevelStart(Engine& engine, const std::string& scene, uint64_t seed) {
    replay::Replay r;
    r.build = TIMBERLINE_VERSION;
    r.scene = scene;
    r.mission = GUI_ControllerState::hint.substr(0, replay::kMaxTextBytes);
    r.seed = seed;
    // The generator's state is what applyLevelStart restores; the seed is only noted, because
    // numbers may have been drawn since the run was seeded.
    r.random = engine.random().state();
    const Time& t = engine.time();
    r.clock.time = t.time;
    r.clock.realTime = t.realTime;
    r.clock.fixedTime = t.fixedTime;
    r.clock.deltaTime = t.deltaTime;
    r.clock.unscaledDeltaTime = t.unscaledDeltaTime;
    r.clock.fixedDeltaTime = t.fixedDeltaTime;
    r.clock.maximumDeltaTime = t.maximumDeltaTime;
    r.clock.timeScale = t.timeScale;
    // A load at the end of a frame is followed by that frame's count going up.
    r.clock.frameCount = t.frameCount + (engine.inFrame() ? 1 : 0);
    r.clock.maxFixedStepsPerFrame = t.maxFixedStepsPerFrame;
    r.width = engine.input().screenWidth();
    r.height = engine.input().screenHeight();
    for (const auto& [key, value] : engine.prefs().sortedEntries()) r.prefs.emplace_back(std::string(key), value);
    const SettingsValues& settings = engine.system<Settings>().values();
    // Only the settings that change how input acts on the game are kept; the others stay as the
    // watching player has them.
    r.handling.lookSensitivity = settings.lookSensitivity;
    r.handling.zoomMultipliers = settings.zoomMultipliers;
    r.handling.invertVertical = settings.invertVertical;
    r.handling.leftHanded = settings.leftHanded;
    for (ReportField& field : SharedStateRegistry::instance().snapshot()) {
        replay::Value value;
        // Moves the held value over by its type. checkLevelStart later compares the index() of
        // both variants, so StateValue and replay::Value must list their kinds in the same order.
        std::visit([&](auto& v) { value = std::move(v); }, field.value);
        r.shared.emplace_back(std::move(field.name), std::move(value));
    }
    return r;
}

// Changes nothing in the engine, so a refused replay leaves it as it was. Shared values the replay
// lacks are no error: they keep what resetAll gives them.
bool checkLevelStart(Engine& engine, const replay::Replay& replay, std::string& error) {
    if (!isLevelScene(engine, replay.scene)) {
        error = "the scene \"" + replay.scene + "\" is not a level of this game";
        return false;
    }
    SharedStateRegistry& registry = SharedStateRegistry::instance();
    const std::vector<ReportField> known = registry.snapshot();
    for (const auto& entry : replay.shared) {
        const std::string& name = entry.first;
        const replay::Value& value = entry.second;
        const auto found = std::find_if(known.begin(), known.end(), [&](const ReportField& f) { return f.name == name; });
        if (found == known.end()) {
            error = "the shared value \"" + name + "\" is not one this game has";
            return false;
        }
        // applyLevelStart writes the recorded kind without looking again, so a mismatch has to be
        // caught here.
        if (found->value.index() != value.index()) {
            error = "the shared value \"" + name + "\" holds another kind of value than this game's";
            return false;
        }
    }
    if (replay.clock.maxFixedStepsPerFrame < 1) {
        error = "the clock runs no physics steps";
        return false;
    }
    return true;
}

// Expects a replay that checkLevelStart has passed. Old saves and shared values are reset before
// the recorded ones go in; the other way round would wipe what was just restored.
void applyLevelStart(Engine& engine, const replay::Replay& replay) {
    SharedStateRegistry& registry = SharedStateRegistry::instance();
    Prefs& prefs = engine.prefs();
    // The copy or memory-only store the caller set up: clear what it holds, then the recorded values.
    for (const auto& [key, value] : prefs.snapshot()) prefs.setInt(key, 0);
    // A key that was held but not recorded stays at the 0 it was just given.
    for (const auto& [key, value] : replay.prefs) prefs.setInt(key, value);
    // The look and the layout as the run had them. A Watch again finds them as they are, so the
    // player's own file is never written by it.
    engine.system<Settings>().change([&](SettingsValues& values) {
        values.lookSensitivity = replay.handling.lookSensitivity;
        values.zoomMultipliers = replay.handling.zoomMultipliers;
        values.invertVertical = replay.handling.invertVertical;
        values.leftHanded = replay.handling.leftHanded;
    });
    // Fields that the replay does not name must start from their program-start values, not from
    // what the last scene left in them.
    registry.resetAll();
    for (const auto& [name, value] : replay.shared) {
        StateValue v;
        std::visit([&](const auto& x) { v = x; }, value);
        registry.writeField(name, v);
    }
    engine.random().setState(replay.random);
    Time& t = engine.time();
    t.time = replay.clock.time;
    t.realTime = replay.clock.realTime;
    t.fixedTime = replay.clock.fixedTime;
    t.deltaTime = replay.clock.deltaTime;
    t.unscaledDeltaTime = replay.clock.unscaledDeltaTime;
    t.fixedDeltaTime = replay.clock.fixedDeltaTime;
    t.maximumDeltaTime = replay.clock.maximumDeltaTime;
    t.timeScale = replay.clock.timeScale;
    t.frameCount = static_cast<long>(replay.clock.frameCount);
    t.maxFixedStepsPerFrame = replay.clock.maxFixedStepsPerFrame;
    // Not part of the recording: the load happens between scenes, so no physics step can be under
    // way.
    t.inFixedStep = false;
    // Drops touches and keys left from before the load; the recorded screen size then makes pixel
    // positions mean what they meant in the run.
    engine.input().clear();
    engine.input().setScreenSize(replay.width, replay.height);
}

// The order of the pieces is part of the result, so any change to what is hashed, or when, makes
// hashes stored earlier stop matching.
uint64_t stateHash(Engine& engine) {
    Hasher h;
    const Scene& scene = engine.scene();
    h.text(scene.name());
    const Time& t = engine.time();
    // Widened to 64 bits because long has 4 bytes on some platforms and 8 on others. The real-time
    // clock is left out of the hash.
    h.plain(static_cast<int64_t>(t.frameCount));
    h.plain(t.time);
    h.plain(t.timeScale);
    for (const auto& [key, value] : engine.prefs().sortedEntries()) {
        h.text(std::string(key));
        h.plain(value);
    }
    for (const ReportField& field : SharedStateRegistry::instance().snapshot()) {
        h.text(field.name);
        hashValue(h, field.value);
    }
    // A scene without a HUD adds nothing here, not even a zero.
    if (const GUI_Controller* hud = scene.findComponent<GUI_Controller>()) h.plain(hud->timeCount);
    for (const auto& object : scene.objects()) {
        // Objects already marked for destruction are on their way out and do not count as part of
        // the end state.
        if (object->destroyPending()) continue;
        h.text(object->name());
        h.plain(static_cast<uint8_t>(object->activeInHierarchy()));
        const Vec3 p = object->transform().position();
        const Quat q = object->transform().rotation();
        // Seven floats in a row have no padding, so their bytes can be hashed directly. There is
        // no tolerance: a difference in the last bit of one coordinate changes the hash.
        const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        h.bytes(pose, sizeof pose);
    }
    return h.value;
}

}  // namespace tl
