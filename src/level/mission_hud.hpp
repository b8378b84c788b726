// GUI_Controller: the mission HUD: start panel, countdown, run HUD, pause, result panels that settle the run, and the exits.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AudioSource;

/// Owns the match state (`GUI_ControllerState`) while a level runs. Pictures,
/// styles, sounds and the tick object come from the level scene; a missing one
/// is skipped.
class GUI_Controller : public ComponentOf<GUI_Controller> {
public:
    /// Design resolution; every GUI pass scales it to the screen.
    float originalWidth = 1024.0f;
    float originalHeight = 728.0f;
    Vec3 scale{1.0f};

    AudioClipRef btnaudio;
    /// Carries the ticking of the last seconds; switched on and off as a whole.
    Handle<SceneObject> timeraudio;

    GuiStyle upgradebtn;
    GuiStyle empty;
    GuiStyle coinstyle;
    GuiStyle rewardstyle;
    GuiStyle pausebtn;
    GuiStyle homestyle;
    GuiStyle resumestyle;
    GuiStyle retrystyle;
    GuiStyle nextstyle;
    GuiStyle startstyle;
    GuiStyle textstyle;
    GuiStyle Timerstyle;
    GuiStyle countstyle;
    /// The board behind the result panels' figures, and the words that name each figure.
    GuiStyle resultboardstyle;
    GuiStyle resultcaptionstyle;

    /// Name of the level scene, taken at start: retry reloads it, the unlock table is chosen by it.
    std::string currentScene;

    TextureRef gameoverTexture;
    TextureRef pausedTexture;
    TextureRef pausedtext;
    TextureRef completedtext;
    TextureRef failedtext;
    TextureRef hintbg;
    TextureRef counterbg;
    TextureRef healthbg;
    TextureRef timerbg;
    TextureRef Startbg;
    TextureRef pellume;
    TextureRef upgradeweapongtexture;

    bool upgradeshow = true;
    /// The start panel phase: the run has not begun.
    bool start = true;
    /// Cash after settling, shown on the result panels.
    int earn = 0;
    /// Whole seconds of game time at the last frame of the start phase.
    int a = 0;
    /// Seconds left.
    int timeCount = 0;
    int bonus = 0;
    int total = 0;
    AudioClipRef completesound;
    AudioClipRef failedsound;
    int headbonus = 0;
    int otherbonus = 0;
    /// The start button was pressed; nothing is drawn until the run begins.
    bool hidestart = false;
    /// Build index of the level scene + 1, set on success; only `CheckLevel` uses it.
    int level = 0;
    int savedlevel = 1;

    /// Ends the start phase; runs 0.5 s after the start button.
    void overmethod();
    /// Clears the miss counter; runs 2 s after each pass that showed the upgrade picture.
    void waittoshow();
    /// Stores `money` as the cash when it exceeds the mirrored cash; cash never falls here.
    void earnings(int money);
    /// Writes `level` to "LastLevel" when it exceeds `savedlevel`. Nothing calls it: the
    /// map's progress is raised on a won map level instead.
    void CheckLevel();

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "GUI_Controller"; }

private:
    void countdown();
    void tickSound();
    void drawStartPanel();
    void drawRunHud();
    void drawPausePanel();
    void drawSuccessPanel();
    void drawFailurePanel();
    /// The result panels' "Watch again": the driver replays the run just finished, when it recorded one.
    void drawWatchAgain();
    struct ResultRow {
        std::string_view caption;
        float y;
    };
    /// The board and each figure's name, left of where the figure stands on its row.
    void drawResultBoard(std::initializer_list<ResultRow> rows);
    void settleSuccess();
    void settleFailure();
    void clickSound();
    void playOnce(const AudioClipRef& clip);
    void leaveTo(std::string_view sceneName);
    AudioSource* ownAudio() const;
    void requestUpgradeReset();
    void upgradeReset();
    void keepSettledResult();

    /// Game time of the last pass that showed the upgrade picture.
    double upgradeShownAt_ = 0.0;
    /// A clear of the miss counter is waiting.
    bool upgradeResetPending_ = false;
    /// The result this run was settled with; the other one can no longer show.
    enum class Settled { none, success, failure };
    Settled settled_ = Settled::none;
};

}  // namespace tl
