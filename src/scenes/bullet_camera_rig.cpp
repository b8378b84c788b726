// The bullet camera's object: a camera matching the player's view, its ears and goggles, the presets in order and the shot card's dress.
#include "scenes/bullet_camera_rig.hpp"

#include "frontend/preset_switch.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "rig/action_camera.hpp"
#include "rig/bullet_follow_preset.hpp"
#include "rig/fast_hit_preset.hpp"
#include "rig/hit_slow_preset.hpp"
#include "rig/night_vision.hpp"
#include "rig/night_vision_mirror.hpp"
#include "rig/shot_card.hpp"
#include "rig/slow_hit_preset.hpp"
#include "scenes/player_rig.hpp"
#include "scenes/screen_art.hpp"

namespace tl {

AS_ActionCamera& placeBulletCamera(Scene& scene, const PlayerRig& rig) {
    SceneObject& holder = scene.createObject("ActionCamera");
    if (const Camera* view = rig.camera) {
        holder.transform().setPosition(view->transform().position());
        holder.transform().setRotation(view->transform().rotation());
    }
    Camera& camera = holder.addComponent<Camera>();
    camera.nearClip = 0.05f;
    // The rifle in the player's hands is not part of the cinematic.
    camera.cullingMask = ~(1u << kWeaponLayer);
    camera.setEnabled(false);
    holder.addComponent<AudioListener>().setEnabled(false);
    if (NightVision* goggles = rig.nightVision) {
        // At night a cut must see what the goggles see: the same effect, on while the view's is.
        NightVision& own = holder.addComponent<NightVision>();
        own.luminence = goggles->luminence;
        own.noiseFactor = goggles->noiseFactor;
        own.setEnabled(false);
        auto& mirror = holder.addComponent<NightVisionMirror>();
        mirror.source = goggles;
        mirror.mirror = &own;
    }

    AS_ActionCamera& director = holder.addComponent<AS_ActionCamera>();
    director.ActionPresets = {&holder.addComponent<AP_FastHit>(), &holder.addComponent<AP_HitSlowPreset>(),
                              &holder.addComponent<AP_SlowHitPreset>(), &holder.addComponent<AP_BulletFollowPreset>()};

    ShotCard& card = holder.addComponent<ShotCard>();
    card.background = uiPicture("shot_card", 300, 132);
    card.headlineStyle = textStyle("shotCardHeadline", 26, TextAnchor::middleCenter);
    card.headlineStyle.textColor = kOrange;
    card.lineStyle = textStyle("shotCardLine", 20, TextAnchor::middleLeft);

    scene.createObject("HowTo").addComponent<HowTo>();
    return director;
}

}  // namespace tl
