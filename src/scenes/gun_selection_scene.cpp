// "GunSelection": a fixed camera on a turntable above the hills, one rifle model per number, and the dressed shop.
#include "scenes/gun_selection_scene.hpp"

#include <string>

#include "assets/synth_sound.hpp"
#include "frontend/gun_shop.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "rig/weapon_turntable.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/rifle_model.hpp"
#include "scenes/screen_art.hpp"

namespace tl {

namespace {

// The rifle turns about the middle of its length, not about its stock.
constexpr float kModelCentre = 0.2f;
// Scaling works about the model's own origin while the offset `-kModelCentre` stays as it is, so
// the two go together only at 1: the middle at z 0.2 then lands at 0.2 * 1 - 0.2 = 0, on the axis.
// At 2 it would land at 0.2 and the rifle would swing round the axis, unless the offset were
// multiplied by the scale too.
constexpr float kDisplayScale = 1.0f;

void dress(Gun_Select& shop) {
    shop.buttonSound = synthSound("menu_click", 0.05f, 880.0f);
    shop.weaponEquipSound = synthSound("rifle_bolt_close", 0.08f, 1400.0f, 0.5f);
    shop.labelBG = uiPicture("name_plate", 500, 80);
    shop.DescriptionBG = uiPicture("stats_panel", 850, 200);
    shop.bullet = uiPicture("bullet", 50, 50);
    shop.barTrack = uiPicture("bar_track", 300, 14);
    shop.barFill = uiPicture("bar_fill", 300, 14);
    shop.barMark = uiPicture("bar_mark", 4, 22);
    // Cards are named from 1 but stored from 0: rifle 1 takes "rifle_card_1" into entry 0.
    // `rifleCards` needs room for `kRifles` entries.
    for (int rifle = 1; rifle <= Gun_Select::kRifles; ++rifle) {
        shop.rifleCards[static_cast<size_t>(rifle - 1)] = uiPicture("rifle_card_" + std::to_string(rifle), 280, 120);
    }

    shop.nextbtn = pictureButton("nextbtn", "arrow_right", 53, 71);
    shop.previousbtn = pictureButton("previousbtn", "arrow_left", 53, 71);
    shop.backbtn = pictureButton("backbtn", "back_wide", 156, 65);
    shop.equipStyle = pictureButton("equipStyle", "equip", 234, 65);
    shop.equipedStyle = pictureButton("equipedStyle", "equipped", 234, 65);
    shop.buyStyle1 = pictureButton("buyStyle1", "buy_rifle", 234, 70);

    shop.cashstyle = textStyle("cashstyle", 28, TextAnchor::middleCenter);
    // Backgrounds, colours and borders are set after `textStyle`, because its result replaces the
    // whole style and would wipe them.
    shop.cashstyle.normalBackground = uiPicture("cash_badge", 200, 50);
    shop.priceStyle = textStyle("priceStyle", 30, TextAnchor::middleCenter);
    shop.priceStyle.normalBackground = uiPicture("price_tag", 192, 68);
    shop.lblstyle = textStyle("lblstyle", 32, TextAnchor::middleCenter);
    shop.lblbigstyle = textStyle("lblbigstyle", 26, TextAnchor::middleCenter);
    shop.Descriptionstyle = textStyle("Descriptionstyle", 26, TextAnchor::middleLeft);
    shop.DescriptionTextstyle = textStyle("DescriptionTextstyle", 26, TextAnchor::middleLeft);
    shop.DescriptionTextstyle.textColor = kOrange;
    shop.legendstyle = textStyle("legendstyle", 16, TextAnchor::middleLeft);
    shop.noticestyle = textStyle("noticestyle", 24, TextAnchor::middleCenter);
    shop.noticestyle.textColor = kOrange;
    // On a dark pill: the grass behind the corner is too light for the orange alone.
    shop.noticestyle.normalBackground = uiPicture("health_background", 300, 40);
    // The borders take 38 of the picture's 40 rows and 38 of its 300 columns, which leaves a
    // middle of 262 by 2 to stretch.
    shop.noticestyle.border = {19, 19, 19, 19};
}

}  // namespace

// Camera and showcase are both placed from `stand`, 1.6 above the ground at the origin, so they
// keep their distance to each other whatever height the terrain has there.
void buildGunSelection(Scene& scene) {
    const Backdrop backdrop = placeOutdoorBackdrop(scene, SkyLook::day, 5);
    const Vec3 stand = groundPoint(backdrop, 0.0f, 0.0f) + Vec3(0.0f, 1.6f, 0.0f);

    auto& view = scene.createObject("ShopCamera");
    view.setTag("MainCamera");
    auto& camera = view.addComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.nearClip = 0.05f;
    // The view gets no rotation of its own: it sits 2.1 behind the showcase on z and a little
    // below it, looking straight ahead along +z.
    view.transform().setPosition(stand + Vec3(0.0f, -0.1f, -2.1f));

    SceneObject& showcase = scene.createObject("Showcase");
    showcase.transform().setPosition(stand);
    auto& shop = scene.createObject("GunShop").addComponent<Gun_Select>();
    shop.object().addComponent<AudioSource>();
    dress(shop);

    // Addresses of the shop's handles, so the loop can fill them by number: rifle 1 goes to
    // `slots[0]`. A higher `kRifles` needs another entry here, or the loop would write through a
    // pointer past the end.
    Handle<SceneObject>* slots[] = {&shop.Gun1, &shop.Gun2, &shop.Gun3, &shop.Gun4,
                                    &shop.Gun5, &shop.Gun6, &shop.Gun7};
    for (int number = 1; number <= Gun_Select::kRifles; ++number) {
        // The turntable carries the model, so it spins about the model's middle.
        SceneObject& turntable = scene.createObject("Gun" + std::to_string(number), &showcase.transform());
        turntable.addComponent<Weapon_Rotation>();
        // The model lies along its z axis, so a quarter turn shows it side on to the camera before
        // the spin begins.
        turntable.transform().setLocalRotation(euler(0.0f, 90.0f, 0.0f));
        SceneObject& model = buildRifleModel(scene, turntable, "Rifle", {0.0f, 0.0f, -kModelCentre}, number, 0);
        model.transform().setLocalScale(Vec3(kDisplayScale));
        // All the turntables share the showcase's position, so just the first starts active;
        // otherwise the models would show inside one another.
        turntable.setActive(number == 1);
        *slots[number - 1] = &turntable;
    }
}

}  // namespace tl
