// Gun: a rifle in the player's hands: fire, cool-down, bolt and reload cycle, zoom steps, recoil, bob, crosshair and scope.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AudioSource;
class Camera;
class ClipPlayer;
class FPSController;
class SceneObject;

/// On each weapon model, a direct child of the player rig. Needs an audio
/// source on its object and adds one when there is none. Times are game time
/// since start, so slow motion and pause stretch the cycle with everything else.
class Gun : public ComponentOf<Gun> {
public:
    // gunState values.
    static constexpr int kReady = 0;
    static constexpr int kCoolingDown = 1;
    static constexpr int kBoltCycle = 2;
    static constexpr int kReloadRequested = 3;
    static constexpr int kReloading = 4;
    /// Zoom step selected whenever the gun is taken out.
    static constexpr int kActivatedZoomStep = 2;

    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    Vec3 scale{1.0f};
    /// The equipped gun; a gun put away neither fires, steps its zoom, cycles, bobs nor draws.
    bool Active = true;
    /// Bullet template, spawned per round.
    Handle<SceneObject> Bullets;
    float LifeTimeBullet = 5.0f;
    /// Spent-shell template, ejected during the bolt cycle.
    Handle<SceneObject> Shell;
    /// Ejection port: where the shell appears and which way (its right) it flies.
    Handle<SceneObject> ShellSpawn;
    /// The main view camera; its field of view is the zoom.
    Handle<SceneObject> NormalCamera;
    /// Least seconds between two shots (a shot exactly this late is refused).
    float FireRate = 0.2f;
    /// Recoil, degrees of pitch handed to the look controller per shot.
    float KickPower = 10.0f;
    /// Field of view, degrees, of each zoom step.
    std::vector<float> ZoomFOVLists;
    int IndexZoom = 0;
    float CooldownTime = 0.8f;
    /// Fraction of the bolt clip after which the shell flies out.
    float BoltTime = 0.35f;
    TextureRef CrosshairImg;
    TextureRef CrosshairZoom;
    /// Plain picture tinted black over the screen the scope picture leaves uncovered, which it
    /// keeps at its own aspect so the glass stays round (see rig/scope_overlay.hpp).
    TextureRef ScopeSurround;
    bool HideGunWhileZooming = true;
    AudioClipRef SoundGunFire;
    AudioClipRef SoundBoltEnd;
    AudioClipRef SoundBoltStart;
    AudioClipRef SoundReloadStart;
    AudioClipRef SoundReloadEnd;
    AudioClipRef bgSound;
    AudioClipRef Button_Audio;
    float MouseSensitive = 1.0f;
    bool Zooming = false;
    /// No bolt cycle: a round is chambered with every shot.
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    /// Rounds (bolt cycles) left in the magazine.
    int Clip = 30;
    int ClipSize = 30;
    /// Shots before the next bolt cycle.
    int AmmoIn = 1;
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    /// Recomputed every frame while zoomed, in proportion to the step's field of view.
    float MouseSensitiveZoom = 0.5f;
    /// Breathing sway, degrees, handed to the look controller while this gun is out;
    /// it shows through the scope only.
    float SwayNoise = 0.1f;
    /// The shell of this bolt cycle is out.
    bool boltout = false;
    float timefire = 0.0f;
    int gunState = kReady;
    Handle<AudioSource> audiosource;
    /// Field of view of the main camera when the gun started: the unzoomed view.
    float fovTemp = 60.0f;
    float cooldowntime = 0.0f;
    Quat rotationTemp = identityRotation();
    Vec3 positionTemp{0.0f};
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    Handle<FPSController> FPSmotor;

    /// Takes the gun out (true) or puts it away: zoom back to step 2 and off,
    /// and the model drops one unit to rise back through the bob.
    void SetActive(bool active);
    /// Fires when the gun is out, ready, loaded and the fire rate allows.
    void Shoot();
    void Zoom() { Zooming = !Zooming; }
    /// One step deeper (plus ≥ 1) or back (plus ≤ 0), stopping at both ends of `ZoomFOVLists`.
    void ZoomDelta(int plus);
    /// The zoom button: from the hip into the scope at its shallowest step, one
    /// step deeper each press, and from the deepest step back to the hip, so a
    /// player reaches every step with one button.
    void ZoomCycle();
    void Reload();

    /// Rounds chambered by one bolt cycle of weapon `gun`; `current` for a number without its own figure.
    static int roundsPerBolt(int gun, int current);

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onStep() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Gun"; }

private:
    Camera* normalCamera() const;
    ClipPlayer* animation() const;
    void playSound(const AudioClipRef& clip);
    void spawnBullets();
    void ejectShell();
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    /// Where a part of the rifle shows in the world the main view draws (see ejectShell).
    Pose seenPose(const Transform& part) const;
    void stepState(ClipPlayer& anim);
    void startBoltCycle(ClipPlayer& anim);
    void runBoltCycle(ClipPlayer& anim);
    void startReload(ClipPlayer& anim);
    void finishReload(ClipPlayer& anim);
    void followSensitivity();
    void followFieldOfView();
    void recordRestPose();

    bool restRecorded_ = false;
};

}  // namespace tl
