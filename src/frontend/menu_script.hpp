// MenuScript: the main menu: the logo sliding down, play, rate and more sliding in, and the exit dialogue on the back key.
#pragma once

#include <string>

#include "core/game_settings.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Pictures, styles and the click come from the scene; a missing one is skipped.
/// The click plays on the audio source of the same object.
class MenuScript : public ComponentOf<MenuScript> {
public:
    /// Where the play button leads: the animal choice, whose confirmation leads on to the level list.
    static constexpr const char* kPlayScene = "NewAnimal";
    static constexpr float kPlayDelay = 1.0f;
    // Slide-in: end values in design units and speeds in design units per second.
    static constexpr float kLogoTop = 10.0f;
    static constexpr float kLogoSpeed = 300.0f;
    static constexpr float kPlayWidth = 342.0f;
    static constexpr float kSideWidth = 278.0f;
    static constexpr float kButtonSpeed = 400.0f;

    /// Design resolution; every GUI pass scales it to the screen.
    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    Vec3 scale{1.0f};

    AudioClipRef btnaudio;
    GuiStyle playstyle;
    GuiStyle ratestyle;
    GuiStyle morestyle;
    GuiStyle yesstyle;
    GuiStyle nostyle;
    // Declared for the scene's sake; this menu has no music or sound switch and draws none of them.
    GuiStyle btnstyle;
    GuiStyle musicon;
    GuiStyle musicoff;
    GuiStyle soundon;
    GuiStyle soundoff;
    GuiStyle empty;
    TextureRef logo;
    TextureRef exitbg;

    /// The game's store page (rate button, the exit dialogue's yes) and the maker's page (more button).
    std::string gameStorePage{settings::gameStorePage};
    std::string developerPage{settings::developerPage};

    bool exitdialogue = false;
    /// Top edge of the logo in design units.
    float logoanimation = -300.0f;
    /// How far each button has slid in from the right edge, in design units.
    float Buttonplay = 0.0f;
    float Buttonrate = 0.0f;
    float Buttonmore = 0.0f;
    /// The rate button, then the more button, may start sliding.
    bool btnratestate = false;
    bool btnmorestate = false;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "MenuScript"; }

private:
    void slideIn(float dt);
    void drawExitDialogue();
    void drawButtons();
    void play();
    void clickSound();
};

}  // namespace tl
