// Gun_Select: the gun shop: one rifle at a time with its name, statistics as figures and bars, price, buying and equipping.
#pragma once

#include <array>

#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Drawn in a 1280 × 720 design space. All state is in the preferences:
/// "Earnings", "Gun" (the equipped rifle) and "Gun2" … "Gun7" (owned). Clicks
/// and the equip sound play on the audio source of the shop's object, whatever
/// "FX" holds. Pictures, styles, sounds and models come from the scene.
class Gun_Select : public ComponentOf<Gun_Select> {
public:
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 720.0f;
    static constexpr int kRifles = 7;
    /// From the back button to the menu's load.
    static constexpr float kBackDelay = 1.0f;

    float originalWidth = kDesignWidth;
    float originalHeight = kDesignHeight;
    Vec3 scalegui{1.0f};
    /// The rifle models on show, rifles 1..7; `Gun8` is always hidden.
    Handle<SceneObject> Gun1;
    Handle<SceneObject> Gun2;
    Handle<SceneObject> Gun3;
    Handle<SceneObject> Gun4;
    Handle<SceneObject> Gun5;
    Handle<SceneObject> Gun6;
    Handle<SceneObject> Gun7;
    Handle<SceneObject> Gun8;
    GuiStyle nextbtn;
    GuiStyle previousbtn;
    GuiStyle backbtn;
    GuiStyle cashstyle;
    GuiStyle lblstyle;
    GuiStyle lblbigstyle;
    GuiStyle Descriptionstyle;
    GuiStyle DescriptionTextstyle;
    GuiStyle equipStyle;
    GuiStyle equipedStyle;
    GuiStyle buyStyle1;
    GuiStyle priceStyle;
    TextureRef labelBG;
    TextureRef bullet;
    TextureRef DescriptionBG;
    /// The comparison bars: the empty track, the shown rifle's fill and the
    /// mark of the equipped rifle's figure on the same scale.
    TextureRef barTrack;
    TextureRef barFill;
    TextureRef barMark;
    /// A card with the silhouette of each rifle, 1..7, shown for the rifle on show; an empty one is skipped.
    std::array<TextureRef, kRifles> rifleCards;
    /// The small line explaining the mark.
    GuiStyle legendstyle;
    /// The note that a buy was refused for want of cash.
    GuiStyle noticestyle;
    /// Rifle on show, 1..7.
    int no = 1;
    /// "Earnings" as read at the start of the last GUI pass.
    int cash = 0;
    /// Cash after the last purchase.
    int money = 0;
    AudioClipRef weaponEquipSound;
    AudioClipRef buttonSound;

    // Controls, in design units.
    static constexpr Rect kPreviousButton{25.0f, kDesignHeight / 2, 53.0f, 71.0f};
    static constexpr Rect kNextButton{kDesignWidth - 80.0f, kDesignHeight / 2, 53.0f, 71.0f};
    static constexpr Rect kEquipButton{kDesignWidth - 280.0f, kDesignHeight - 80.0f, 234.0f, 65.0f};
    static constexpr Rect kBuyButton{kDesignWidth - 280.0f, kDesignHeight - 80.0f, 234.0f, 70.0f};
    static constexpr Rect kBackButton{20.0f, kDesignHeight - 80.0f, 156.0f, 65.0f};
    /// The rifle's card: top right, under the cash and above the next arrow, clear of the model.
    static constexpr Rect kRifleCard{kDesignWidth - 300.0f, 100.0f, 280.0f, 120.0f};
    /// Above the price tag: "Not enough cash", for a while after a refused buy of the rifle on show.
    static constexpr Rect kNotice{kDesignWidth - 320.0f, kDesignHeight - 210.0f, 300.0f, 40.0f};
    static constexpr float kNoticeSeconds = 2.0f;

    /// The four statistics, in the order zoom, power, capacity, stability.
    enum class Stat { zoom, power, capacity, stability };
    /// Where a statistic's bar lies, under its caption and figure.
    static Rect barRect(Stat stat);
    /// How full the bar of `stat` is for rifle 1..7, 0..1, against the best rifle's figure.
    static float barFraction(Stat stat, int rifle);

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Gun_Select"; }

private:
    std::array<SceneObject*, 8> models() const;
    void showModel();
    void drawStatistics();
    void drawBars();
    void drawAction();
    bool owned(int rifle) const;
    void buy();
    void back();
    void playOnce(const AudioClipRef& clip);

    /// The rifle whose buy was refused, and until when the note shows; 0 when none.
    int refusedRifle_ = 0;
    double refusedUntil_ = 0.0;
};

}  // namespace tl
