// Gun_Select: the shop's GUI pass, its purchases and equipping, and the rifle model on show.
#include "frontend/gun_shop.hpp"

#include <string>

#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "core/rifle_catalogue.hpp"
#include "platform/app/app_services.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {

// Draws the gun shop anew on every GUI pass from the stored preferences and the number of the
// rifle on show. A pass reads the cash, draws the background and the step buttons, and then the
// figures, model and action button for the rifle the steps left on show. Buying and equipping
// write straight to the preferences, so the next pass picks up the new state without a separate
// refresh. The figures come from the rifle catalogue, and ownership from the numbered gun keys.
constexpr float W = Gun_Select::kDesignWidth;
constexpr float H = Gun_Select::kDesignHeight;
constexpr float kBarWidth = 300.0f;
constexpr float kBarHeight = 14.0f;
constexpr float kMarkWidth = 4.0f;

// Rifle 3's long name sits in its own narrower rect; rifles 6 and 7 only change the style.
bool longName(int rifle) { return rifle == 3 || rifle == 6 || rifle == 7; }

}  // namespace

Rect Gun_Select::barRect(Stat stat) {
    const bool left = stat == Stat::zoom || stat == Stat::power;
    const bool top = stat == Stat::zoom || stat == Stat::capacity;
    // The four bars form a two by two grid matching the text labels: zoom and power left, zoom and
    // capacity on top. The 48 puts a bar below the top of its label, so moving a label means
    // changing this too.
    return {left ? W / 2 - 500 : W / 2 - 100, (top ? H / 2 + 85 : H / 2 + 170) + 48, kBarWidth, kBarHeight};
}

float Gun_Select::barFraction(Stat stat, int number) {
    const RifleRecord* r = rifle(number);
    if (!r) return 0.0f;
    // Each figure is divided by the best one in the catalogue, so a full bar moves when the table
    // changes. Rifle 2's zoom gives 4 / 12, a third, which fills 100 of the 300 units.
    const RifleStatRange best = rifleStatRange();
    switch (stat) {
        case Stat::zoom: return r->magnification / best.magnification;
        // The casts matter: in whole numbers 65 / 130 would be 0 rather than one half.
        case Stat::power: return static_cast<float>(r->power) / static_cast<float>(best.power);
        case Stat::capacity: return static_cast<float>(r->capacity) / static_cast<float>(best.capacity);
        case Stat::stability:
            return static_cast<float>(r->stabilityMetres) / static_cast<float>(best.stabilityMetres);
    }
    return 0.0f;
}

void Gun_Select::onStart() {
    seedWeapon(prefs());
    // The shop opens on rifle 1 whichever rifle is equipped.
    no = 1;
}

void Gun_Select::onUpdate() {
    // The desktop's back key does what the back button does.
    if (input().keyPressed(Key::escape)) back();
}

void Gun_Select::onGui() {
    Gui& g = gui();
    const DesignSpace space(g, originalWidth, originalHeight);
    scalegui = space.scale();

    // Read before any button is handled, because buy() checks and spends this value; after a
    // purchase the label shows the new sum from the next pass on.
    cash = prefs().getInt(keys::earnings);
    g.label({W - 220, 35, 200, 50}, std::to_string(cash), cashstyle);
    g.drawTexture({W / 2 - 620, H / 2 - 275, 500, 80}, labelBG);
    g.drawTexture({W / 2 - 550, H / 2 + 75, 850, 200}, DescriptionBG);
    if (no >= 1 && no <= kRifles) {
        if (const TextureRef& card = rifleCards[static_cast<size_t>(no - 1)]) g.drawTexture(kRifleCard, card);
    }
    g.drawTexture({W / 2 + 220, H / 2 + 110, 50, 50}, bullet);
    g.label({W / 2 - 500, H / 2 + 85, 100, 50}, "Zoom : ", Descriptionstyle);
    g.label({W / 2 - 500, H / 2 + 170, 100, 50}, "Power : ", Descriptionstyle);
    g.label({W / 2 - 100, H / 2 + 85, 100, 50}, "Capacity : ", Descriptionstyle);
    g.label({W / 2 - 100, H / 2 + 170, 100, 50}, "Stability : ", Descriptionstyle);

    // Each step button exists only where a step is possible, which keeps the number within 1 and
    // kRifles. The card above was drawn for the old number, while everything below already uses
    // the new one.
    if (no != 1 && g.button(kPreviousButton, previousbtn)) {
        playOnce(buttonSound);
        --no;
    }
    if (no != kRifles && g.button(kNextButton, nextbtn)) {
        playOnce(buttonSound);
        ++no;
    }
    drawStatistics();
    showModel();
    drawAction();
    if (g.button(kBackButton, backbtn)) back();
}

void Gun_Select::drawStatistics() {
    const RifleRecord* r = rifle(no);
    if (!r) return;
    Gui& g = gui();
    if (no == 3) {
        g.label({W / 2 - 410, H / 2 - 285, 80, 100}, r->name, lblbigstyle);
    } else {
        g.label({W / 2 - 450, H / 2 - 285, 150, 100}, r->name, longName(no) ? lblbigstyle : lblstyle);
    }
    g.label({W / 2 - 300, H / 2 + 85, 100, 50}, r->zoomLabel, DescriptionTextstyle);
    g.label({W / 2 - 300, H / 2 + 170, 100, 50}, r->powerLabel, DescriptionTextstyle);
    g.label({W / 2 + 150, H / 2 + 85, 100, 50}, r->capacityLabel, DescriptionTextstyle);
    g.label({W / 2 + 150, H / 2 + 170, 100, 50}, r->stabilityLabel, DescriptionTextstyle);
    drawBars();
}

void Gun_Select::drawBars() {
    Gui& g = gui();
    const int equipped = prefs().getInt(keys::gun);
    // No marks when the equipped rifle is the one on show, or when the stored number names no
    // rifle.
    const bool compare = equipped != no && rifle(equipped) != nullptr;
    for (Stat stat : {Stat::zoom, Stat::power, Stat::capacity, Stat::stability}) {
        const Rect track = barRect(stat);
        g.drawTexture(track, barTrack);
        g.drawTexture({track.x, track.y, track.width * barFraction(stat, no), track.height}, barFill);
        if (compare) {
            // Where the equipped rifle stands on the same scale, so the step up shows at a glance.
            const float at = track.x + track.width * barFraction(stat, equipped);
            // Centred on the value and 4 units taller than the track at both ends. With rifle 5 on
            // show and rifle 2 equipped, the capacity fill ends at 0.8 * 300 = 240 and the mark
            // sits at 0.2 * 300 = 60.
            g.drawTexture({at - kMarkWidth / 2, track.y - 4, kMarkWidth, track.height + 8}, barMark);
        }
    }
    if (compare) {
        g.label({W / 2 - 500, H / 2 + 238, 500, 30}, "White marks: your equipped rifle", legendstyle);
    }
}

void Gun_Select::showModel() {
    const std::array<SceneObject*, 8> shown = models();
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        // Slot i stands for rifle i + 1, so one match turns its model on and the other models off;
        // empty handles are skipped.
        if (SceneObject* model = shown[static_cast<size_t>(i)]) model->setActive(i + 1 == no);
    }
}

void Gun_Select::drawAction() {
    Gui& g = gui();
    if (prefs().getInt(keys::gun) == no) {
        // The button's result is dropped on purpose of display: a press on the equipped rifle
        // changes nothing.
        g.button(kEquipButton, equipedStyle);
        return;
    }
    if (owned(no)) {
        if (g.button(kEquipButton, equipStyle)) {
            prefs().setInt(keys::gun, no);
            playOnce(weaponEquipSound);
        }
        return;
    }
    const RifleRecord* r = rifle(no);
    if (!r) return;
    g.label({W - 275, H - 160, 192, 68}, r->priceLabel, priceStyle);
    // Without it a refused buy looks like a button that does nothing.
    if (refusedRifle_ == no && time().time < refusedUntil_) g.label(kNotice, "Not enough cash", noticestyle);
    if (g.button(kBuyButton, buyStyle1)) buy();
}

bool Gun_Select::owned(int number) const {
    if (number == keys::kFirstGun) return true;
    const std::string_view key = keys::gunOwnedKey(number);
    // A number without an ownership key counts as not owned, and the preferences are not asked for
    // an empty key.
    return !key.empty() && prefs().getInt(key) == keys::kOn;
}

void Gun_Select::buy() {
    playOnce(buttonSound);
    const RifleRecord* r = rifle(no);
    if (!r) return;
    // Cash equal to the price is enough, unlike purchaseMapLevel, which wants strictly more: 4000
    // buys rifle 2 and leaves 0.
    if (cash < r->price) {
        // The refusal is tied to this rifle, so stepping to another hides the notice, and
        // returning before the time is up shows it again.
        refusedRifle_ = no;
        refusedUntil_ = time().time + kNoticeSeconds;
        return;
    }
    // Cannot go below 0 after the test above. The purchase does not equip the rifle; the next pass
    // offers the equip button instead.
    money = cash - r->price;
    prefs().setInt(keys::earnings, money);
    prefs().setInt(keys::gunOwnedKey(no), keys::kOn);
}

void Gun_Select::back() {
    playOnce(buttonSound);
    // The load runs later through the captured this, so the component has to exist until then.
    invokeAfter(kBackDelay, [this] {
        app().startBusyIndicator(BusyIndicatorStyle::small);
        context().loadScene("Newmenu");
    });
}

void Gun_Select::playOnce(const AudioClipRef& clip) {
    // The source is looked up on the shop's own object at each call; without a source or a clip
    // the action goes on silently.
    if (AudioSource* source = object().getComponent<AudioSource>(); source && clip) source->playOneShot(clip);
}

std::array<SceneObject*, 8> Gun_Select::models() const {
    // The order fixes which model belongs to which rifle number in showModel().
    return {Gun1.get(), Gun2.get(), Gun3.get(), Gun4.get(), Gun5.get(), Gun6.get(), Gun7.get(), Gun8.get()};
}

void Gun_Select::remapReferences(const CloneMap& map) {
    // The loop goes over pointers so that the member handles themselves are remapped, not copies;
    // a new model handle must be added here and in models().
    for (Handle<SceneObject>* model : {&Gun1, &Gun2, &Gun3, &Gun4, &Gun5, &Gun6, &Gun7, &Gun8}) map.remap(*model);
}

}  // namespace tl
