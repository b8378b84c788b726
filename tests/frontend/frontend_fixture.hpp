// A small front-end bench: the scenes a screen leads to, taps at design positions scaled to the screen, sounds and draws.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/gui/gui.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"

namespace tl::testing {

class FrontendFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        // Where the screens lead, by name and build index, as empty scenes.
        const char* levels[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8", "Level9"};
        int index = 1;
        for (const char* level : levels) engine.scenes().add(level, index++, [](Scene&) {});
        engine.scenes().add("Newmenu", 0, [](Scene&) {});
        engine.scenes().add("NewAnimal", 9, [](Scene&) {});
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Registers the screen's scene under `name` and loads it on a screen of `width` × `height`.
    template <class Build>
    void open(const std::string& name, int buildIndex, Build build, int width = 1024, int height = 768) {
        engine.input().setScreenSize(width, height);
        engine.scenes().add(name, buildIndex, build);
        ASSERT_TRUE(engine.loadSceneNow(name));
        frames(1);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    /// Presses and releases at the centre of `design`, a rect of a `designWidth` × `designHeight` screen design.
    void press(const Rect& design, float designWidth, float designHeight) {
        const Vec2 at = toScreen(design, designWidth, designHeight);
        engine.input().pointerDown(1, at);
        engine.frame(kFrame);
        engine.input().pointerUp(1, at);
        engine.frame(kFrame);
    }
    Vec2 toScreen(const Rect& design, float designWidth, float designHeight) {
        const float sx = static_cast<float>(engine.input().screenWidth()) / designWidth;
        const float sy = static_cast<float>(engine.input().screenHeight()) / designHeight;
        return {(design.x + design.width / 2) * sx, (design.y + design.height / 2) * sy};
    }

    std::string sceneName() { return engine.scene().name(); }

    const DrawList& drawn() { return engine.gui().drawList(); }
    bool styleDrawn(const std::string& style) { return !drawn().findStyle(style).empty(); }
    bool textDrawn(const std::string& text) { return !drawn().findText(text).empty(); }
    std::vector<DrawCommand> buttons() {
        std::vector<DrawCommand> found;
        for (const DrawCommand& c : drawn().inRenderOrder()) {
            if (c.kind == DrawKind::button) found.push_back(c);
        }
        return found;
    }

    /// How often `clip` was started, as a clip or a one-shot.
    int played(const std::string& clip) {
        const NullAudioBackend* recorder = engine.system<AudioSystem>().nullBackend();
        return recorder ? recorder->starts(clip) : 0;
    }

    Engine engine;
};

}  // namespace tl::testing
