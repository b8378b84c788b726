// Gun: the rifle's cycle: shots, cool-down, bolt, reload; then sensitivity, zoom, sound pitch; bob in physics steps.
#include "rig/gun.hpp"

#include <algorithm>
#include <cmath>

#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/physics/character_motor.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/random/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "platform/settings/settings.hpp"
#include "platform/time/time.hpp"
#include "rig/crosshair.hpp"
#include "rig/look_controller.hpp"
#include "rig/player_look.hpp"
#include "rig/scope_overlay.hpp"

namespace tl {

namespace {

// Runs a rifle as a state machine on gunState: Shoot fires only in kReady, and onUpdate moves the
// state on through stepState. A bolt rifle cools down after each shot; with AmmoIn used up it goes
// through the bolt cycle, or through a reload first when Clip is empty. A semi-automatic one stays
// in kReady until Clip runs out. Reloads fill Clip from AmmoPack, and Clip in turn feeds AmmoIn.
// Zooming and IndexZoom steer sensitivity, field of view and drawing, while onStep moves the model
// around the rest pose saved by recordRestPose.
constexpr float kBoltFade = 0.5f;
constexpr float kReloadFade = 0.5f;
constexpr float kIdleFade = 0.3f;
// Share of a clip after which the bolt cycle or reload counts as finished; waiting for exactly 1
// is not needed.
constexpr float kClipDone = 0.9f;
constexpr float kShellPush = 2.0f;
constexpr float kShellSpin = 10.0f;
constexpr float kShellLifetime = 5.0f;
constexpr float kFovEase = 10.0f;
constexpr float kLowestPitch = 0.5f;

}  // namespace

// Value for AmmoIn after a bolt cycle, by the gun number kept in the preferences. The cycle takes
// one from Clip whatever this returns, so gun 5 gets 8 shots for each unit of Clip.
int Gun::roundsPerBolt(int gun, int current) {
    switch (gun) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 4;
        case 5: return 8;
        case 6: return 6;
        case 7: return 10;
        default: return current;
    }
}

// Saves the pose once only: later calls could come while the model is lowered or bobbing, and
// would make that its rest pose.
void Gun::recordRestPose() {
    if (restRecorded_) return;
    restRecorded_ = true;
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
}

void Gun::onWake() {
    if (!object().getComponent<AudioSource>()) object().addComponent<AudioSource>();
    // Read before recordRestPose, which sets the flag. If SetActive recorded the pose first, it
    // does the lowering itself.
    const bool fresh = !restRecorded_;
    recordRestPose();
    if (fresh) transform().setLocalPosition(positionTemp - axis::up);
}

void Gun::onStart() {
    // Clips advance in the player's update whether or not the model is seen, which is all "animate when invisible"
    // asks.
    if (SceneObject* parent = transform().parent() ? &transform().parent()->object() : nullptr) {
        FPSmotor = parent->getComponent<FPSController>();
    }
    // The unzoomed angle has to be taken before followFieldOfView changes the camera; it is what
    // leaving the zoom returns to.
    if (Camera* camera = normalCamera()) fovTemp = camera->fieldOfView;
    Zooming = false;
    audiosource = object().getComponent<AudioSource>();
}

// Switches the gun in or out, ends any zoom and leaves the model one unit below its rest pose,
// from where onStep eases it up. gunState and the ammunition counts are kept.
void Gun::SetActive(bool active) {
    // A gun put away before it ever woke must still learn its rest pose from the scene, not from the drop.
    recordRestPose();
    Active = active;
    object().setActive(active);
    IndexZoom = kActivatedZoomStep;
    Zooming = false;
    transform().setLocalPosition(positionTemp - axis::up);
}

// Moves one step whatever the size of plus, and stops at both ends of the list; anything below 1
// steps down. It does not switch the zoom on.
void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus >= 1) {
        if (IndexZoom < last) ++IndexZoom;
    } else if (IndexZoom > 0) {
        --IndexZoom;
    }
}

void Gun::ZoomCycle() {
    if (!Active) return;
    // Converted to int before subtracting, so an empty list gives -1 and not a huge unsigned
    // number.
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    // With three steps, presses give step 0, 1, 2, then unzoomed. Entering always starts at 0,
    // whatever step SetActive or ZoomDelta left.
    if (!Zooming) {
        Zooming = true;
        IndexZoom = 0;
    } else if (IndexZoom < last) {
        ++IndexZoom;
    } else {
        Zooming = false;
        IndexZoom = 0;
    }
}

// Only makes the request; a later stepState starts the reload. A call during cool-down, bolt cycle
// or reload is dropped.
void Gun::Reload() {
    if (gunState == kReady) gunState = kReloadRequested;
}

Camera* Gun::normalCamera() const {
    SceneObject* view = NormalCamera.get();
    return view ? view->getComponent<Camera>() : nullptr;
}

ClipPlayer* Gun::animation() const { return object().getComponent<ClipPlayer>(); }

void Gun::playSound(const AudioClipRef& clip) {
    AudioSource* source = audiosource.get();
    if (!source || !clip || !effectsOn(prefs())) return;
    source->playOneShot(clip);
}

void Gun::Shoot() {
    const float now = static_cast<float>(time().time);
    // The state and FireRate both hold a shot back: with a FireRate of 0.5 and a CooldownTime of
    // 0.2 the rifle is ready after 0.2 s but fires only once 0.5 s have passed.
    if (!Active || !(timefire + FireRate < now) || gunState != kReady || AmmoIn < 1) return;
    if (FPSController* look = FPSmotor.get()) look->stunY = KickPower;
    playSound(SoundGunFire);
    spawnBullets();
    // Lets the next bolt cycle throw out one case. When the shot empties the magazine, that cycle
    // comes after the reload.
    boltout = false;
    if (ClipPlayer* anim = animation()) {
        anim->stop();
        anim->play(ShootPose);
    }
    timefire = cooldowntime = now;
    if (!SemiAuto) {
        gunState = kCoolingDown;
        --AmmoIn;
        return;
    }
    ejectShell();
    // AmmoIn stays at 1 here, so the gun can fire as soon as the reload ends. From a Clip of 2,
    // two shots leave 1 and 0, and the third asks for the reload.
    if (Clip < 1) {
        gunState = kReloadRequested;
    } else {
        --Clip;
        AmmoIn = 1;
    }
}

void Gun::spawnBullets() {
    SceneObject* bullet = Bullets.get();
    Camera* camera = normalCamera();
    if (!bullet || !camera) return;
    // From the centre of the view on the near plane, so the round flies down the crosshair.
    const Transform& view = camera->transform();
    const Vec3 muzzle = view.position() + view.forward() * camera->nearClip;
    const Quat rotation = view.rotation();
    // Every round of a shot starts at the same point with the same rotation; no spread is added
    // here.
    for (int i = 0; i < BulletNum; ++i) {
        SceneObject& round = scene().spawn(*bullet, muzzle, rotation);
        scene().destroy(round, LifeTimeBullet);
    }
}

void Gun::ejectShell() {
    SceneObject* shell = Shell.get();
    SceneObject* port = ShellSpawn.get();
    if (!shell || !port) return;
    const Pose at = seenPose(port->transform());
    SceneObject& spent = scene().spawn(*shell, at.position, at.rotation);
    if (RigidBody* body = spent.getComponent<RigidBody>()) {
        body->addForce(at.rotation * axis::right * kShellPush);
        const Quat tumble =
            euler(random().range(0.0f, 360.0f), random().range(0.0f, 360.0f), random().range(0.0f, 360.0f));
        body->addTorque(eulerAngles(tumble) * kShellSpin);
    }
    scene().destroy(spent, kShellLifetime);
}

Gun::Pose Gun::seenPose(const Transform& part) const {
    const Pose own{part.position(), part.rotation()};
    const FPSController* look = FPSmotor.get();
    const Camera* weaponView = look ? look->GunView.get() : nullptr;
    const Camera* mainView = normalCamera();
    // Without both views there is nothing to convert between, so the part's own pose is used.
    if (!weaponView || !mainView) return own;
    // The weapon view draws the rifle from a place of its own, apart from the main view; what
    // leaves the rifle into the world must start where the player sees the rifle, not where it
    // hangs, or the brass flies below the picture and is never seen.
    const Transform& from = weaponView->transform();
    const Transform& to = mainView->transform();
    // Takes the pose relative to the weapon view and applies it to the main view: a port 1 ahead
    // and 0.2 right of the first camera ends up 1 ahead and 0.2 right of the second.
    return {to.transformPoint(from.inverseTransformPoint(own.position)),
            to.rotation() * glm::inverse(from.rotation()) * own.rotation};
}

void Gun::onUpdate() {
    Camera* camera = normalCamera();
    if (HideGunWhileZooming && camera && camera->enabled()) {
        if (FPSController* look = FPSmotor.get()) look->HideGun(!Zooming);
    }
    ClipPlayer* anim = animation();
    // Without a clip player the state never advances, as the bolt and reload are timed by their
    // clips.
    if (!anim || !Active) return;
    // Comes first because starting a reload ends the zoom, and the two calls below should see that
    // in the same update.
    stepState(*anim);
    followSensitivity();
    followFieldOfView();
    // Sounds drop with slow motion, but not below half pitch: a time scale of 0.3 plays at 0.5.
    if (AudioSource* source = audiosource.get()) source->pitch = std::max(time().timeScale, kLowestPitch);
}

void Gun::stepState(ClipPlayer& anim) {
    switch (gunState) {
        case kReady:
            // After a reload a bolt rifle still has AmmoIn at 0, so it passes through here into a
            // bolt cycle before it can fire.
            if (AmmoIn < 1) {
                if (Clip < 1) {
                    gunState = kReloadRequested;
                } else {
                    startBoltCycle(anim);
                }
            }
            break;
        case kCoolingDown:
            if (cooldowntime + CooldownTime <= static_cast<float>(time().time)) gunState = kReady;
            break;
        case kBoltCycle: runBoltCycle(anim); break;
        case kReloadRequested:
            // Waits in this state until there is a clip to play and at least one round in
            // AmmoPack, even with InfinityAmmo.
            if (anim.hasClip(ReloadPose) && AmmoPack >= 1) startReload(anim);
            break;
        case kReloading:
            if (const ClipState* reload = anim.state(ReloadPose); reload && reload->normalizedTime() > kClipDone) {
                finishReload(anim);
            }
            break;
        default: break;
    }
}

void Gun::startBoltCycle(ClipPlayer& anim) {
    // runBoltCycle checks and restarts the default clip, so it must be the bolt clip by then.
    anim.setDefaultClip(BoltPose);
    anim.crossFade(BoltPose, kBoltFade);
    gunState = kBoltCycle;
    FPSController* look = FPSmotor.get();
    if (look && Zooming) {
        // The scope rolls with the bolt and settles back.
        look->localCameraRotationOffset = Vec3(0.0f, 0.0f, 20.0f);
        look->stunY = 0.2f;
    }
    playSound(SoundBoltStart);
    --Clip;
}

void Gun::runBoltCycle(ClipPlayer& anim) {
    if (!anim.isPlaying(anim.defaultClip())) anim.play();
    const ClipState* bolt = anim.state(BoltPose);
    // A missing bolt clip counts as fully played, so the cycle ends at once instead of hanging.
    const float progress = bolt ? bolt->normalizedTime() : 1.0f;
    // Tested before the end of the cycle, so one long frame that passes both marks still throws
    // the case out. boltout keeps it to one case.
    if (progress > BoltTime && Shell && ShellSpawn && !boltout) {
        ejectShell();
        boltout = true;
        FPSController* look = FPSmotor.get();
        if (look && Zooming) {
            look->localCameraRotationOffset = Vec3(0.0f, 0.0f, -5.0f);
            look->stunY = 0.1f;
        }
    }
    if (progress > kClipDone) {
        gunState = kReady;
        AmmoIn = roundsPerBolt(prefs().getInt(keys::gun), AmmoIn);
        anim.crossFade(IdlePose, kIdleFade);
        playSound(SoundBoltEnd);
    }
}

void Gun::startReload(ClipPlayer& anim) {
    anim.setDefaultClip(ReloadPose);
    anim.crossFade(ReloadPose, kReloadFade);
    Zooming = false;
    gunState = kReloading;
    playSound(SoundReloadStart);
}

void Gun::finishReload(ClipPlayer& anim) {
    gunState = kReady;
    // What was left in the old magazine is thrown away with it.
    if (InfinityAmmo) {
        // AmmoPack is not drawn on in this case.
        Clip = ClipSize;
    } else if (AmmoPack >= ClipSize) {
        // With a ClipSize of 5 and 7 in AmmoPack, this reload gives 5 and leaves 2; the next one
        // gives those 2 and leaves 0.
        AmmoPack -= ClipSize;
        Clip = ClipSize;
    } else {
        Clip = AmmoPack;
        AmmoPack = 0;
    }
    if (Clip > 0) {
        anim.crossFade(IdlePose, kIdleFade);
        playSound(SoundReloadEnd);
    }
}

void Gun::followSensitivity() {
    FPSController* look = FPSmotor.get();
    if (!look) return;
    // MouseSensitiveZoom is worked out in followFieldOfView, which runs after this, so a new zoom
    // step reaches the turning speed one update later.
    const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    look->sensitivityXMult = mult;
    look->sensitivityYMult = mult;
    // Breathing sway only shows through the scope.
    look->Noise = Zooming;
    look->noiseX = SwayNoise;
    look->noiseY = SwayNoise;
}

void Gun::followFieldOfView() {
    Camera* camera = normalCamera();
    if (!camera) return;
    if (!Zooming) {
        // Closes a tenth of the remaining gap each update.
        camera->fieldOfView += (fovTemp - camera->fieldOfView) / kFovEase;
        return;
    }
    // A step outside the list (scene data with too few steps) leaves the view as it is.
    if (IndexZoom < 0 || IndexZoom >= static_cast<int>(ZoomFOVLists.size())) return;
    const float stepFov = ZoomFOVLists[static_cast<size_t>(IndexZoom)];
    const auto& chosen = context().service<Settings>().values().zoomMultipliers;
    // Steps beyond the player's list pass no multiplier of their own.
    const std::optional<float> multiplier =
        IndexZoom < static_cast<int>(chosen.size()) ? chosen[static_cast<size_t>(IndexZoom)] : std::nullopt;
    MouseSensitiveZoom = MouseSensitive * zoomTurnMultiplier(fovTemp, stepFov, multiplier);
    // From 60 towards a step of 20 the angle goes 60, 56, 52.4 and so on.
    camera->fieldOfView += (stepFov - camera->fieldOfView) / kFovEase;
}

void Gun::onStep() {
    FPSController* look = FPSmotor.get();
    if (!look || !Active) return;
    const CharacterMotor* motor = look->motor.get();
    // Half the real speed, so the limits below of 2 and 5 stand for 4 and 10. Without a motor the
    // gun counts as standing still.
    const float speed = clamp(motor ? 0.5f * glm::length(motor->velocity()) : 0.0f, 0.0f, 10.0f);
    float frequency = 0.0f;
    float amplitude = 0.05f;
    if (speed > 5.0f) {
        frequency = 1.4f;
        amplitude = 0.2f;
    } else if (speed >= 2.0f) {
        frequency = 1.0f;
        amplitude = 0.1f;
    }
    const float t = static_cast<float>(time().time);
    const float dt = time().deltaTime;
    // The vertical swing runs at twice the sideways rate. At a velocity of 6 the reach is 0.02
    // sideways and 0.03 up and down; standing still, frequency 0 leaves a steady 0.015 upwards.
    const Vec3 bob{amplitude * std::sin(frequency * t * 5.0f) * 0.2f,
                   amplitude * std::cos(frequency * t * 10.0f) * 0.3f, 0.0f};
    // Eases from wherever the model is, which also raises a gun lowered by onWake or SetActive.
    transform().setLocalPosition(lerp(transform().localPosition(), positionTemp + bob, dt * 4.0f));
    const Vec3 rest = eulerAngles(rotationTemp);
    // Built from the saved rest angles each step, so the lean does not add up over time.
    const Vec3 lean{rest.x + look->rotationDif.x, rest.y + look->rotationDif.y, rest.z + look->direction.x * 7.0f};
    transform().setLocalRotation(slerp(transform().localRotation(), euler(lean), dt * 3.0f));
}

void Gun::onGui() {
    Camera* camera = normalCamera();
    // With the main view switched off, neither crosshair nor scope is drawn.
    if (!Active || !camera || !camera->enabled()) return;
    Gui& g = gui();
    if (!Zooming) {
        drawCentredCrosshair(g, CrosshairImg);
        return;
    }
    const DesignSpace space(g, originalWidth, originalHeight);
    scale = space.scale();
    // Not over the stretched design area: that draws the glass as an oval on every screen not of
    // the design's shape. The picture keeps its aspect, centred, and black fills the rest.
    drawScopeOverlay(g, CrosshairZoom, ScopeSurround, originalWidth, originalHeight);
}

void Gun::remapReferences(const CloneMap& map) {
    map.remap(Bullets);
    map.remap(Shell);
    map.remap(ShellSpawn);
    map.remap(NormalCamera);
    map.remap(audiosource);
    map.remap(FPSmotor);
}

}  // namespace tl
