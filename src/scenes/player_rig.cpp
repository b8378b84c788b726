// Builds the player rig as every level places it: motor, cameras, the seven rifles, templates and touch buttons.
#include "scenes/player_rig.hpp"

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "assets/game_sounds.hpp"
#include "assets/synth_sound.hpp"
#include "core/match_state.hpp"
#include "core/rifle_catalogue.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_motor.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/bullet_layers.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/bullet.hpp"
#include "rig/gamepad_controls.hpp"
#include "rig/gun.hpp"
#include "rig/head_hit_zone.hpp"
#include "rig/look_controller.hpp"
#include "rig/night_vision.hpp"
#include "rig/player_look.hpp"
#include "rig/shell_drop.hpp"
#include "rig/touch_controls.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/rifle_model.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {


constexpr float kEyeHeight = 1.6f;
constexpr float kCharacterHeight = 2.0f;
constexpr float kViewFov = kUnzoomedFov;
// The look controller's bob holds a standing view this much above the camera's rest place.
constexpr float kStandingViewRise = 0.3f;
// The rifle's place in the rig sets where its shells fly from, which the run depends on; only the
// weapon view moves, so the rifle is seen at the hip to the lower right with its stock, action and
// scope in sight. This is the weapon view's place under the main view.
const Vec3 kWeaponViewOffset{-0.01f, -(kEyeHeight - kCharacterHeight * 0.5f + kStandingViewRise) +
                                         (kEyeHeight - 1.0f - 0.25f) + 0.23f, -0.05f};

struct RifleSounds {
    AudioClipRef boltStart = synthSound("rifle_bolt_open", 0.08f, 1800.0f, 0.5f);
    AudioClipRef boltEnd = synthSound("rifle_bolt_close", 0.08f, 1400.0f, 0.5f);
    AudioClipRef reloadStart = synthSound("rifle_magazine_out", 0.12f, 900.0f, 0.4f);
    AudioClipRef reloadEnd = synthSound("rifle_magazine_in", 0.12f, 700.0f, 0.4f);
};

// The rifle's clips move its "Body" and "Bolt" joints, never the rifle itself, which the gun bobs.
// The bolt and reload clips last as long as the rifle's handling says; their keys keep their shape.
void addRifleClips(ClipPlayer& player, const RifleHandling& handling) {
    // The first and last keys are equal, so the loop closes without a jump.
    auto idle = std::make_shared<AnimationClip>("Idle", 2.0f, WrapMode::loop);
    idle->addPositionKey("Body", 0.0f, Vec3(0.0f));
    idle->addPositionKey("Body", 1.0f, Vec3(0.0f, 0.004f, 0.0f));
    idle->addPositionKey("Body", 2.0f, Vec3(0.0f));

    // The kick peaks after 0.05 s and takes the remaining 0.2 s to settle, back at the rest pose
    // where the idle clip begins.
    auto shoot = std::make_shared<AnimationClip>("Shoot", 0.25f, WrapMode::once);
    shoot->addPositionKey("Body", 0.0f, Vec3(0.0f));
    shoot->addPositionKey("Body", 0.05f, Vec3(0.0f, 0.01f, -0.06f));
    shoot->addPositionKey("Body", 0.25f, Vec3(0.0f));
    shoot->addRotationKey("Body", 0.0f, identityRotation());
    shoot->addRotationKey("Body", 0.05f, euler(-6.0f, 0.0f, 0.0f));
    shoot->addRotationKey("Body", 0.25f, identityRotation());

    // Key times are fractions of the clip's length: for 0.8 s the bolt is fully back at 0.3 s and
    // home at 0.6 s, while the body finishes rolling upright at 0.8 s. The bolt's keys repeat its
    // whole offset from the body, and only z changes, by 0.12.
    const float b = handling.boltClip;
    auto bolt = std::make_shared<AnimationClip>("Bolt", b, WrapMode::once);
    bolt->addPositionKey("Body/Bolt", 0.0f, Vec3(0.05f, 0.03f, -0.05f));
    bolt->addPositionKey("Body/Bolt", b * 0.375f, Vec3(0.05f, 0.03f, -0.17f));
    bolt->addPositionKey("Body/Bolt", b * 0.75f, Vec3(0.05f, 0.03f, -0.05f));
    bolt->addRotationKey("Body", 0.0f, identityRotation());
    bolt->addRotationKey("Body", b * 0.375f, euler(0.0f, 0.0f, 12.0f));
    bolt->addRotationKey("Body", b, identityRotation());

    // Two equal keys in the middle hold the rifle tilted: a clip of 1.6 s tilts it until 0.5 s,
    // holds it until 1.2 s and levels it by 1.6 s.
    const float r = handling.reloadClip;
    auto reload = std::make_shared<AnimationClip>("Reload", r, WrapMode::once);
    reload->addRotationKey("Body", 0.0f, identityRotation());
    reload->addRotationKey("Body", r * 0.3125f, euler(20.0f, 0.0f, 25.0f));
    reload->addRotationKey("Body", r * 0.75f, euler(20.0f, 0.0f, 25.0f));
    reload->addRotationKey("Body", r, identityRotation());

    player.addClip(idle);
    player.addClip(shoot);
    player.addClip(bolt);
    player.addClip(reload);
    player.setDefaultClip("Idle");
}

// The field of view that magnifies the unzoomed view `m` times.
std::vector<float> zoomSteps(std::span<const float> magnifications) {
    std::vector<float> fovs;
    for (float m : magnifications) fovs.push_back(stepFieldOfView(kViewFov, m));
    return fovs;
}

SceneObject& makeBulletTemplate(Scene& scene, SceneObject& impact) {
    SceneObject& bullet = scene.createObject("Bullet");
    bullet.setTag("Bullet");
    auto& body = bullet.addComponent<RigidBody>();
    // Light and free of gravity and drag: the round flies straight down the line of sight.
    body.mass = 0.05f;
    body.useGravity = false;
    body.drag = 0.0f;
    // The round finds what it hits by rays; its collider touches only the pieces that catch bullets.
    giveRoundACollider(bullet);
    addMesh(bullet, makeSphereMesh(0.03f, 8, 6), colored(scene, "brass", {0.85f, 0.7f, 0.3f, 1.0f}));
    bullet.addComponent<AS_Bullet>().ParticleHit = &impact;
    bullet.setActive(false);
    return bullet;
}

// Unlike the round, a shell has a collider and its gravity is not switched off.
SceneObject& makeShellTemplate(Scene& scene, SceneObject& impact) {
    SceneObject& shell = scene.createObject("Shell");
    shell.setLayer(kBulletLayer);
    auto& body = shell.addComponent<RigidBody>();
    body.mass = 0.01f;
    auto& collider = shell.addComponent<CapsuleCollider>();
    // The collider's radius and height repeat those of the mesh below; change them together, or
    // the shell will touch things where it is not seen.
    collider.radius = 0.006f;
    collider.height = 0.05f;
    collider.direction = 2;
    addMesh(shell, makeCapsuleMesh(0.006f, 0.05f, 8, 2), colored(scene, "brass", {0.85f, 0.7f, 0.3f, 1.0f}));
    auto& drop = shell.addComponent<ShellDrop>();
    drop.Sounds = {synthSound("shell_tink_1", 0.1f, 3200.0f, 0.2f), synthSound("shell_tink_2", 0.1f, 2700.0f, 0.2f)};
    drop.ParticleHit = &impact;
    shell.setActive(false);
    return shell;
}

SceneObject& makeImpactTemplate(Scene& scene) {
    SceneObject& impact = scene.createObject("BulletImpact");
    addMesh(impact, makeSphereMesh(0.06f, 8, 6), colored(scene, "dust", {0.55f, 0.5f, 0.42f, 1.0f}));
    impact.setActive(false);
    return impact;
}

Gun& makeRifle(Scene& scene, SceneObject& rig, int number, const PlayerRig& parts, const RifleSounds& sounds) {
    const RifleHandling& handling = rifle(number)->handling;
    SceneObject& model = buildRifleModel(scene, rig, "Rifle" + std::to_string(number),
                                         {0.22f, kEyeHeight - 1.0f - 0.25f, 0.45f}, number, kWeaponLayer);
    Transform* port = model.transform().find("Body/ShellSpawn");

    model.addComponent<AudioSource>();
    addRifleClips(model.addComponent<ClipPlayer>(), handling);
    auto& gun = model.addComponent<Gun>();
    gun.Bullets = parts.bullet;
    gun.Shell = parts.shell;
    if (port) gun.ShellSpawn = &port->object();
    gun.NormalCamera = &parts.camera->object();
    gun.ZoomFOVLists = zoomSteps(handling.magnifications);
    gun.KickPower = handling.kick;
    gun.CooldownTime = handling.coolDown;
    gun.SwayNoise = handling.sway;
    gun.ClipSize = handling.magazine;
    gun.Clip = handling.magazine;
    gun.CrosshairImg = makeTexture("ui/crosshair", 64, 64);
    // Each rifle's glass has its own reticle; all of them centre where the shot goes.
    gun.CrosshairZoom = makeTexture(number == 1 ? std::string("ui/scope") : "ui/scope_" + std::to_string(number), 1024,
                                    768);
    gun.ScopeSurround = makeTexture("ui/solid", 8, 8);
    gun.SoundGunFire = rifleShot(number);
    gun.SoundBoltStart = sounds.boltStart;
    gun.SoundBoltEnd = sounds.boltEnd;
    gun.SoundReloadStart = sounds.reloadStart;
    gun.SoundReloadEnd = sounds.reloadEnd;
    gun.Active = false;
    model.setActive(false);
    return gun;
}

void dressControls(FPSInputController& controls) {
    const TextureRef fire = makeTexture("ui/fire", 180, 180);
    controls.btn_Textures = {fire, pressedTexture(fire)};
    controls.btn_GUITexture.texture = controls.btn_Textures[0];
    // Bottom right, under the right thumb: 30 design units in from the right and bottom edges.
    controls.fireButtonRect = {814.0f, 558.0f, 180.0f, 180.0f};
    controls.btn_GUITexture.color = Color::white;
    controls.btn_GUITexture.enabled = false;
    // The round buttons keep their shape where the design space is stretched to a wide screen;
    // they still answer over their whole rect.
    controls.btn_GUITexture.scaleMode = ScaleMode::scaleToFit;
    controls.zoomButton.name = "zoomButton";
    controls.zoomButton.normalBackground = makeTexture("ui/zoom", 180, 200);
    controls.zoomButton.activeBackground = pressedTexture(controls.zoomButton.normalBackground);
    controls.zoomButton.backgroundScale = ScaleMode::scaleToFit;

}  // namespace

}  // namespace

PlayerRig placePlayerRig(Scene& scene, const Vec3& feet, float yawDegrees) {
    PlayerRig parts;
    setRoundLayers(scene.context().service<PhysicsSystem>());
    parts.impact = &makeImpactTemplate(scene);
    parts.bullet = &makeBulletTemplate(scene, *parts.impact);
    parts.shell = &makeShellTemplate(scene, *parts.impact);

    SceneObject& player = scene.createObject("Player");
    parts.player = &player;
    player.setTag("Player");
    player.transform().setPosition(feet + Vec3(0.0f, kCharacterHeight * 0.5f, 0.0f));
    player.transform().setRotation(euler(0.0f, yawDegrees, 0.0f));
    auto& motor = player.addComponent<CharacterMotor>();
    motor.height = kCharacterHeight;
    // The player stands on the ground, never on a round of his own.
    motor.groundMask = ~layerBit(kRoundLayer);

    SceneObject& view = child(scene, player, "FPSCamera", {0.0f, kEyeHeight - kCharacterHeight * 0.5f, 0.0f});
    view.setTag("MainCamera");
    parts.camera = &view.addComponent<Camera>();
    parts.camera->fieldOfView = kViewFov;
    parts.camera->nearClip = 0.1f;
    parts.camera->cullingMask = ~(1u << kWeaponLayer);
    view.addComponent<AudioSource>();
    parts.nightVision = &view.addComponent<NightVision>();
    // Goggles amplify: the night levels' ambient light is a tenth of the day's, lifted by the moon.
    parts.nightVision->luminence = {0.2f, 2.2f, 0.2f, 1.0f};
    // Grain is amplified with the picture; this much stays a texture, not a snowstorm.
    parts.nightVision->noiseFactor = 0.0015f;
    parts.nightVision->setEnabled(false);

    SceneObject& weaponView = child(scene, view, "GunView", kWeaponViewOffset);
    parts.gunView = &weaponView.addComponent<Camera>();
    parts.gunView->depth = 1.0f;
    parts.gunView->clear = CameraClear::depthOnly;
    parts.gunView->nearClip = 0.01f;
    parts.gunView->cullingMask = 1u << kWeaponLayer;
    // The rifle is drawn after the view's effect and this one passes the whole picture again:
    // at this strength a picture already green comes out as it went in, and the rifle green.
    parts.gunNightVision = &weaponView.addComponent<NightVision>();
    parts.gunNightVision->luminence = {0.2f, 0.8f, 0.2f, 1.0f};
    parts.gunNightVision->setEnabled(false);

    parts.look = &player.addComponent<FPSController>();
    parts.look->FPSCamera = parts.camera;
    parts.look->GunView = parts.gunView;
    parts.holder = &player.addComponent<GunHanddle>();
    parts.controls = &player.addComponent<FPSInputController>();
    dressControls(*parts.controls);
    // After the touch controls, so a stick adds to the drag they have just set.
    player.addComponent<GamepadControls>();

    const RifleSounds sounds;
    for (int number = 1; number <= 7; ++number) {
        Gun& gun = makeRifle(scene, player, number, parts, sounds);
        parts.guns[static_cast<size_t>(number - 1)] = &gun;
        parts.holder->Guns.emplace_back(&gun);
    }
    return parts;
}

}  // namespace tl
