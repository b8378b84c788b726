// LevelSounds: ambience by day or night and animal calls timed from their names, never from the game's random numbers.
#include "scenes/level_sounds.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>

#include "assets/game_sounds.hpp"
#include "core/progress.hpp"
#include "core/level_counters.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Gives each qualifying animal a timed voice at start, then every late update keeps the ambience
// loop matched to the sky, plays the bite when health drops and lets due voices call. Timings come
// from a hash of the object's name, so the same name gets the same rhythm on every run. Muted
// effects stop the loop and hold back new calls and bites.
std::uint32_t nameHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The walk starts at the object itself, so a source on the player or on anything parented beneath
// it gets no voice.
bool insidePlayer(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->object().tag() == "Player") return true;
    }
    return false;
}

}  // namespace

std::string animalKindOf(const std::string& objectName) {
    std::string lower(objectName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* kind : {"stag", "wolf", "boar", "bear", "lion", "duck", "eagle", "rabbit"}) {
        // Matches only at position 0 of the lowered name: "Stag10" gives "stag", while "OldStag"
        // gives an empty string.
        if (lower.rfind(kind, 0) == 0) return kind;
    }
    return "";
}

void LevelSounds::onStart() {
    // Sets the baseline before the first late update, so starting health is not taken for a drop.
    lastHealth_ = PlayerHealthState::playerhealth;
    // One clip per kind, shared by every animal of it.
    std::map<std::string, AudioClipRef> calls;
    for (const auto& owned : scene().objects()) {
        SceneObject& animal = *owned;
        AudioSource* source = animal.getComponent<AudioSource>();
        if (!source || insidePlayer(animal)) continue;
        const std::string kind = animalKindOf(animal.name());
        if (kind.empty()) continue;
        AudioClipRef& call = calls[kind];
        if (!call) call = animalCall(kind);
        if (!call) continue;
        // Heard from where the animal stands, fainter with distance.
        source->spatialBlend = 1.0f;
        const std::uint32_t h = nameHash(animal.name());
        Voice voice;
        voice.source = source;
        voice.call = call;
        // The remainder gives 0 to 7.99 extra seconds, so periods run from 10 to 17.99; a
        // remainder of 250 means a call every 12.5 seconds.
        voice.period = 10.0 + static_cast<double>(h % 800u) / 100.0;
        // Shifted bits keep the first delay, 2 to 9.99 seconds, from simply following the period.
        voice.next = time().time + 2.0 + static_cast<double>((h >> 10) % 800u) / 100.0;
        voices_.push_back(std::move(voice));
    }
}

void LevelSounds::keepAmbience(bool effects) {
    AudioSource* source = object().getComponent<AudioSource>();
    if (!source) return;
    if (!effects) {
        if (source->isPlaying()) source->stop();
        return;
    }
    // Checked on every call, so a sky changed during play swaps the loop. With no nightSky set, it
    // is always day.
    const bool dark = nightSky && context().service<RenderSettings>().skyMaterial() == nightSky;
    AudioClipRef& wanted = dark ? night_ : day_;
    AudioClipRef (*make)() = dark ? makeNight : makeDay;
    if (!wanted && make) wanted = make();
    if (!wanted) return;
    // A loop already playing the right clip is left alone; calling play each frame would keep
    // restarting it. The second test brings the loop back after effects were off.
    if (source->clip != wanted || !source->isPlaying()) {
        source->clip = wanted;
        source->loop = true;
        source->volume = ambienceVolume;
        source->play();
    }
}

void LevelSounds::onLateUpdate() {
    const bool effects = effectsOn(prefs());
    keepAmbience(effects);
    const float health = PlayerHealthState::playerhealth;
    const bool bitten = health < lastHealth_;
    // Stored before the early return, so health lost while effects are off does not sound as a
    // bite once they come back on.
    lastHealth_ = health;
    if (!effects) return;
    if (bitten && bite) {
        if (AudioSource* ears = object().getComponent<AudioSource>()) ears->playOneShot(bite);
    }
    const double now = time().time;
    for (Voice& voice : voices_) {
        if (now < voice.next) continue;
        // Moved on before the checks below, so an inactive or dead animal uses up its turn.
        // Counting from now also means a long gap yields one call, not a burst.
        voice.next = now + voice.period;
        AudioSource* source = voice.source.get();
        if (!source || !source->object().activeInHierarchy() || source->object().tag() == "deadbody") continue;
        source->playOneShot(voice.call, 0.8f);
    }
}

void placeLevelSounds(Scene& scene, const MaterialRef& nightSky, bool lakeside) {
    SceneObject& holder = scene.createObject("LevelSounds");
    holder.addComponent<AudioSource>();
    auto& sounds = holder.addComponent<LevelSounds>();
    sounds.nightSky = nightSky;
    sounds.makeDay = lakeside ? waterLapLoop : birdsLoop;
    sounds.makeNight = nightLoop;
    sounds.bite = biteSound();
}

}  // namespace tl
