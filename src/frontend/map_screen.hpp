// SelectLevelScript: the 25-level map: markers by progress, the description popup, buying a level with cash, launching it.
#pragma once

#include <array>
#include <vector>

#include "core/mission_catalogue.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Drawn in a 1024 × 768 design space. At most one popup shows at a time: the
/// grid of markers, a level's description, the cash warning or the unlock
/// success. Pictures, styles, sounds and `LevelTime` come from the scene.
class SelectLevelScript : public ComponentOf<SelectLevelScript> {
public:
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;
    /// How long the unlock success shows before the level's description returns with its Play button.
    static constexpr float kSuccessSeconds = 2.0f;

    float originalWidth = kDesignWidth;
    float originalHeight = kDesignHeight;
    Vec3 scale{1.0f};
    /// Played by the back button before it leaves, when effects are on.
    AudioClipRef btnaudio;
    /// "LastLevel" when the screen started: which markers show and which map is drawn.
    int completedlevels = 0;
    /// Level 1..25 of the open description; 0 before any was chosen.
    int levelchoose = 0;
    bool leveldes = false;
    bool buypopup = false;
    bool coinbox = false;
    /// The cash read by the last purchase attempt.
    int coin = 0;
    /// Time limit in seconds of map level k at index k − 1; needs 25 entries.
    std::vector<int> LevelTime;
    TextureRef map1;
    TextureRef map2;
    TextureRef map3;
    TextureRef map4;
    TextureRef lvldestex;
    TextureRef warningpopup;
    TextureRef success;
    /// Panel of the cash warning.
    TextureRef warningpanel;
    GuiStyle menustyle;
    GuiStyle closestyle;
    GuiStyle headlinestyle;
    GuiStyle Labelstyle;
    GuiStyle rewardstyle;
    GuiStyle playstyle;
    GuiStyle buytyle;
    GuiStyle coinstyle;
    GuiStyle warningstyle;
    /// Text of the cash warning.
    GuiStyle warningtextstyle;
    /// A small padlock on the markers of levels not bought yet.
    TextureRef markerlock;
    /// `levelstyle1` … `levelstyle25`: the marker of each level, index level − 1.
    std::array<GuiStyle, kMapLevelCount> levelstyle;

    /// The marker of level 1..25, in design units.
    static Rect markerRect(int level);
    static constexpr Rect kBackButton{5.0f, 5.0f, 91.0f, 78.0f};
    static constexpr Rect kActionButton{kDesignWidth - 260.0f, kDesignHeight - 150.0f, 220.0f, 70.0f};
    static constexpr Rect kCloseButton{kDesignWidth - 110.0f, kDesignHeight / 2 - 253.0f, 74.0f, 78.0f};

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "SelectLevelScript"; }

private:
    const TextureRef& background() const;
    void drawGrid();
    void drawDescription();
    void drawCashWarning();
    void drawUnlockSuccess();
    void tryPurchase(const MapMission& mission);
    void launch(const MapMission& mission);
    void leaveToMenu();
    int timeLimit(int level) const;
    /// Level 1, or a level whose purchase is stored: it shows Play.
    bool bought(int level) const;
    Routine menuSoundRoutine();
};

}  // namespace tl
