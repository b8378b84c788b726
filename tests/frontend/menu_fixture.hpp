// A stage for front-end tests: the scenes the menus lead to, presses at design positions, time, sounds and links.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"

namespace tl::testing {

/// A short clip of silence named `name`, `seconds` long: tests only need its name and length.
inline AudioClipRef testClip(const std::string& name, float seconds = 0.05f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.0f);
    return clip;
}

/// Keeps the links the game asked to open instead of opening them.
struct RecordingLinkOpener final : LinkOpener {
    std::vector<std::string>* opened = nullptr;
    bool open(const std::string& link) override {
        opened->push_back(link);
        return true;
    }
};

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// The scene a test builds its components into.
    static constexpr const char* kStage = "Stage";

    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        for (const auto& [name, index] : std::vector<std::pair<const char*, int>>{
                 {"Newmenu", 0}, {"NewAnimal", 9}, {"LevelSelection", 10}, {"GunSelection", 11}}) {
            engine.scenes().add(name, index, [](Scene& scene) { scene.createObject("arrived"); });
        }
        links.opened = &opened;
        engine.app().setLinkOpener(links);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Builds the stage with `build` and loads it.
    void stage(std::function<void(Scene&)> build) {
        engine.scenes().add(kStage, 30, std::move(build));
        ASSERT_TRUE(engine.loadSceneNow(kStage));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    /// Runs frames for `s` seconds of real time (game time too while the time scale is 1).
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    void setScreen(int width, int height) { engine.input().setScreenSize(width, height); }

    /// Presses and releases over two frames at the centre of `design`, a rect of a
    /// `designWidth` × `designHeight` space scaled to the screen as the screens scale it.
    void press(const Rect& design, float designWidth = 1024.0f, float designHeight = 768.0f) {
        const float sx = static_cast<float>(engine.input().screenWidth()) / designWidth;
        const float sy = static_cast<float>(engine.input().screenHeight()) / designHeight;
        tap({(design.x + design.width / 2) * sx, (design.y + design.height / 2) * sy});
    }
    /// Presses and releases at a screen pixel (top-left origin) over two frames.
    void tap(Vec2 pixel) {
        engine.input().pointerDown(1, pixel);
        engine.frame(kFrame);
        engine.input().pointerUp(1, pixel);
        engine.frame(kFrame);
    }
    void key(Key which) {
        engine.input().keyDown(which);
        engine.frame(kFrame);
    }

    const std::string& sceneName() const { return engine.scene().name(); }
    bool logged(const std::string& text) {
        const auto& lines = engine.log().lines();
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
    }
    bool drawnStyle(const std::string& style) { return !engine.gui().drawList().findStyle(style).empty(); }
    bool drawnTexture(const std::string& texture) {
        return !engine.gui().drawList().findTexture(texture).empty();
    }

    /// How often `clip` was started, as a clip or a one-shot.
    int played(const std::string& clip) {
        const NullAudioBackend* recorder = engine.system<AudioSystem>().nullBackend();
        return recorder ? recorder->starts(clip) : 0;
    }
    int stops() {
        NullAudioBackend* recorder = engine.system<AudioSystem>().nullBackend();
        if (!recorder) return 0;
        return static_cast<int>(std::count_if(recorder->events().begin(), recorder->events().end(),
                                              [](const AudioEvent& e) { return e.kind == AudioEventKind::stop; }));
    }

    /// Links handed to the opener, in order.
    std::vector<std::string> opened;
    RecordingLinkOpener links;
    Engine engine;
};

}  // namespace tl::testing
