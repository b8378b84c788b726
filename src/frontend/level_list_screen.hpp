// LevelListScreen: the one design of the six per-animal level lists: cash, eight level buttons, back to the animals.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/animal.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// What the six screens (`StagLevelSelection` … `DuckLevelSelection`) have in
/// common; each one only names its animal and its two delays. Pictures, styles
/// and the click come from the scene; a missing one is skipped. Clicks play on
/// the audio source of the screen's object.
class LevelListScreen : public Component {
public:
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;

    float originalWidth = kDesignWidth;
    float originalHeight = kDesignHeight;
    Vec3 scale{1.0f};
    AudioClipRef btnaudio;
    TextureRef map1;
    TextureRef pellume;
    TextureRef labelBG;
    TextureRef cashtexture;
    TextureRef levels;
    GuiStyle menustyle;
    GuiStyle coinstyle;
    /// `levelstyle1` … `levelstyle8`: the unlocked buttons of levels 1..8, index level − 1.
    std::array<GuiStyle, kLevelsPerAnimal> levelstyle;
    GuiStyle lockedstyle;
    /// The animal's name on the header and "Select Level" on the banner.
    GuiStyle titlestyle;
    /// The line under an open level's button: how many to hunt in how long.
    GuiStyle captionstyle;
    /// The animal's completion counter, read when the screen starts.
    int completedlevels = 0;

    Animal animal() const { return animal_; }
    /// Seconds from a level button to its scene load, and from the back button to "NewAnimal".
    float launchDelay() const { return launchDelay_; }
    float backDelay() const { return backDelay_; }

    /// Where the button of level 1..8 sits, in design units. Locked and unlocked
    /// buttons share one grid: odd levels on the top row, even ones below.
    static Rect levelButtonRect(int level);
    static constexpr Rect kBackButton{20.0f, kDesignHeight - 100.0f, 150.0f, 80.0f};

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

protected:
    /// Each animal's screen names its list and its delays when it is made.
    void setList(Animal animal, float launchDelay, float backDelay) {
        animal_ = animal;
        launchDelay_ = launchDelay;
        backDelay_ = backDelay;
    }

private:
    void drawPictures();
    void launch(int level);
    void back();
    void click();
    Routine levelRoutine(std::string sceneName);
    Routine backRoutine();

    Animal animal_ = Animal::stag;
    float launchDelay_ = 0.5f;
    float backDelay_ = 1.0f;
};

}  // namespace tl
