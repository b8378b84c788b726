// Frames per second of the desktop renderer at 1280×720 with vsync off: a level-sized scene (terrain,
// 30 animals, sky, fog, HUD), and the busiest level scene itself mid-hunt (every animal active, the
// alarm raised, a round in flight) against 60 frames/s. Run it under xvfb-run for the software figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifdef TIMBERLINE_HAVE_DESKTOP
#include "app/frame_loop.hpp"
#include "platform/backend/desktop/desktop_backend.hpp"
#include "platform/backend/desktop/sdl_window.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"

#include "live_level.hpp"

namespace tl {
namespace {

// Two benchmarks open a real window and time whole frames themselves, reporting a mean through
// manual timing so that loading and window start-up stay out of the figure. The first builds a
// synthetic level and takes its times from stamps that a component records during each update. The
// second loads the level with the most active animals, starts a hunt through the shared helpers
// and counts frames for a fixed stretch of real time. Its result also goes into a shared record,
// which `main` reads after the run to print the verdict against the target. Without a display or a
// desktop backend the program says so and exits with success.
constexpr int kWarmUpFrames = 20;
// Includes the warm-up: 300 stamps leave 300 - 1 - 20 = 279 measured intervals.
constexpr long kFrames = 300;

// Records when each frame's update ran; the benchmark reads the steady part.
class FrameClock : public ComponentOf<FrameClock> {
public:
    // The vector is borrowed and must outlive the component; with a null pointer nothing is
    // recorded.
    explicit FrameClock(std::vector<std::chrono::steady_clock::time_point>* stamps = nullptr) : stamps_(stamps) {}
    void onUpdate() override {
        if (stamps_) stamps_->push_back(std::chrono::steady_clock::now());
    }
    const char* typeName() const override { return "FrameClock"; }

private:
    std::vector<std::chrono::steady_clock::time_point>* stamps_;
};

// Walks in a circle so the animals' transforms change every frame, as in a level.
class Wander : public ComponentOf<Wander> {
public:
    // In radians, and both the starting point on the circle and the current direction of travel.
    float phase = 0.0f;
    void onUpdate() override {
        phase += time().deltaTime * 0.3f;
        Vec3 p = transform().position();
        // At 2 units a second and 0.3 radians a second the circle has a radius of about 6.7 units
        // and takes about 21 seconds. Scaling by the frame's duration keeps that path the same at
        // any frame rate.
        p.x += std::cos(phase) * time().deltaTime * 2.0f;
        p.z += std::sin(phase) * time().deltaTime * 2.0f;
        transform().setPosition(p);
        transform().setRotation(euler(0.0f, -phase * kRadToDeg, 0.0f));
    }
    const char* typeName() const override { return "Wander"; }
};

class Hud : public ComponentOf<Hud> {
public:
    void onGui() override {
        // Positions below are in a 1024 x 728 design, and each axis is scaled on its own. At 1280
        // x 720 the factors are 1.25 and about 0.99, so the timer's left edge moves from 20 to 25.
        const float sx = static_cast<float>(gui().screenWidth()) / 1024.0f;
        const float sy = static_cast<float>(gui().screenHeight()) / 728.0f;
        const Mat4 kept = gui().matrix();
        gui().setMatrix(scaleMatrix({sx, sy, 1.0f}));
        GuiStyle text;
        text.fontSize = 30;
        text.alignment = TextAnchor::middleCenter;
        gui().drawTexture({20, 20, 175, 70}, makeTexture("ui/hud_timer", 175, 70));
        gui().label({70, 20, 125, 70}, "01:42", text);
        gui().drawTexture({830, 20, 175, 70}, makeTexture("ui/hud_counter", 175, 70));
        gui().label({880, 20, 125, 70}, "3/5", text);
        gui().drawTexture({362, 660, 300, 40}, makeTexture("ui/health_background", 300, 40));
        gui().drawTexture({369, 665, 286, 30}, makeTexture("ui/health_bar", 286, 30));
        gui().drawTexture({874, 560, 112, 112}, makeTexture("ui/fire", 112, 112));
        gui().drawTexture({740, 590, 112, 112}, makeTexture("ui/zoom", 112, 112));
        // Centred on (512, 364), the middle of the design.
        gui().drawTexture({500, 352, 24, 24}, makeTexture("ui/crosshair", 64, 64));
        // Put back so the scale does not carry over to whatever is drawn next with the same
        // matrix.
        gui().setMatrix(kept);
    }
    const char* typeName() const override { return "Hud"; }
};

// Each call makes a new material, so callers that want to share one must keep the reference, as
// `buildLevel` does for the animals.
MaterialRef colored(GameContext& engine, const Vec4& color) {
    auto material = std::make_shared<Material>(engine.service<ShaderLibrary>().find("Standard"));
    material->setVector("color", color);
    return material;
}

// The position is relative to the parent, so the part moves and turns with the animal without a
// component of its own to update it.
void part(Scene& scene, Transform& parent, const MeshRef& mesh, const MaterialRef& material, const Vec3& at) {
    SceneObject& object = scene.createObject("part", &parent);
    object.transform().setLocalPosition(at);
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
}

void buildLevel(Scene& scene, std::vector<std::chrono::steady_clock::time_point>* stamps) {
    GameContext& engine = scene.context();
    auto& settings = engine.service<RenderSettings>();
    auto sky = std::make_shared<Material>(engine.service<ShaderLibrary>().find("Sky"));
    settings.setSkyMaterial(sky);
    settings.setAmbientLight({0.64f, 0.665f, 0.687f, 1.0f});
    settings.setFog(true);
    settings.setFogColor({0.75f, 0.8f, 0.85f, 1.0f});
    settings.setFogDensity(0.004f);

    constexpr int samples = 257;
    constexpr float size = 500.0f;
    std::vector<float> heights(static_cast<size_t>(samples) * samples);
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            // The two waves together stay between -8 and 8. Samples are stored row by row along x,
            // so (x, z) is at z * 257 + x.
            heights[static_cast<size_t>(z) * samples + x] =
                6.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 2.0f * std::sin(x * 0.21f + z * 0.17f);
        }
    }
    SceneObject& terrain = scene.createObject("Terrain");
    terrain.transform().setPosition({-size / 2, 0.0f, -size / 2});
    auto& ground = terrain.addComponent<TerrainCollider>();
    // Must come before the animals are placed, because their height is sampled from this ground.
    ground.setHeights(samples, {size, size}, heights);
    terrain.addComponent<MeshRenderer>().material = colored(engine, {0.36f, 0.52f, 0.25f, 1.0f});

    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setRotation(euler(45.0f, 30.0f, 0.0f));
    sun.addComponent<Light>().color = {1.0f, 0.96f, 0.88f, 1.0f};

    SceneObject& player = scene.createObject("Main Camera");
    player.transform().setPosition({0.0f, 10.0f, -40.0f});
    player.transform().lookAt({0.0f, 4.0f, 20.0f});
    player.addComponent<Camera>().fieldOfView = 60.0f;
    // On a single object, so there is one stamp per update pass.
    player.addComponent<FrameClock>(stamps);
    scene.createObject("HUD").addComponent<Hud>();

    // Animals built from primitives the way the game's rigs are: body, neck, head, four legs, tail.
    const MeshRef body = std::make_shared<const Mesh>(makeCapsuleMesh(0.5f, 2.2f));
    const MeshRef head = std::make_shared<const Mesh>(makeSphereMesh(0.35f));
    const MeshRef leg = std::make_shared<const Mesh>(makeBoxMesh({0.18f, 1.0f, 0.18f}));
    const MeshRef neck = std::make_shared<const Mesh>(makeBoxMesh({0.25f, 0.8f, 0.25f}));
    const MaterialRef fur = colored(engine, {0.55f, 0.38f, 0.22f, 1.0f});
    const MaterialRef dark = colored(engine, {0.25f, 0.18f, 0.12f, 1.0f});
    for (int i = 0; i < 30; ++i) {
        SceneObject& animal = scene.createObject("Animal");
        const float angle = static_cast<float>(i) * 0.7f;
        // Distances run from 15 to 69 in steps of 6 and repeat every ten animals, around a centre
        // at z = 20, the point the camera looks towards. Animal 0 stands at (0, 35).
        const float distance = 15.0f + static_cast<float>(i % 10) * 6.0f;
        const Vec3 spot(std::sin(angle) * distance, 0.0f, std::cos(angle) * distance + 20.0f);
        // The legs are one unit tall and centred 0.9 below the root, so their soles are 1.4 below
        // it; the lift stands them on the ground.
        animal.transform().setPosition(spot + Vec3(0.0f, ground.sampleHeight(spot) + 1.4f, 0.0f));
        animal.addComponent<Wander>().phase = angle;
        SceneObject& torso = scene.createObject("Body", &animal.transform());
        // Only the body is turned, to lie along z. The turn is on a child so that the other parts
        // keep upright offsets from the root.
        torso.transform().setLocalRotation(euler(90.0f, 0.0f, 0.0f));
        auto& renderer = torso.addComponent<MeshRenderer>();
        renderer.mesh = body;
        renderer.material = fur;
        part(scene, animal.transform(), neck, fur, {0.0f, 0.6f, 1.1f});
        part(scene, animal.transform(), head, fur, {0.0f, 1.0f, 1.3f});
        part(scene, animal.transform(), leg, dark, {0.3f, -0.9f, 0.8f});
        part(scene, animal.transform(), leg, dark, {-0.3f, -0.9f, 0.8f});
        part(scene, animal.transform(), leg, dark, {0.3f, -0.9f, -0.8f});
        part(scene, animal.transform(), leg, dark, {-0.3f, -0.9f, -0.8f});
        // The neck mesh serves as the tail.
        part(scene, animal.transform(), neck, dark, {0.0f, 0.2f, -1.2f});
    }
}

void BM_DesktopLevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Declared before the engine so that it is destroyed after the components that point to
        // it.
        std::vector<std::chrono::steady_clock::time_point> stamps;
        Engine engine;
        engine.scenes().add("Level", 0, [&stamps](Scene& scene) { buildLevel(scene, &stamps); });
        engine.loadSceneNow("Level");
        DesktopConfig config;
        config.width = 1280;
        config.height = 720;
        // With vsync on, the display's refresh rate would cap the figure.
        config.vsync = false;
        DesktopBackend backend(config);
        FrameLoop loop(backend, engine);
        if (!loop.start(std::cerr)) {
            state.SkipWithError("the window did not open");
            return;
        }
        loop.frames(kFrames);
        loop.stop();
        // At least 22 stamps are needed: 22 - 1 - 20 leaves one interval, so neither division
        // below is by zero frames.
        if (stamps.size() <= kWarmUpFrames + 1) {
            state.SkipWithError("the window closed before the frames were drawn");
            return;
        }
        // Stamps mark the start of updates, so n of them bound n - 1 frames; skipping the first 20
        // keeps the slower opening frames out.
        const double seconds = std::chrono::duration<double>(stamps.back() - stamps[kWarmUpFrames]).count();
        const double frames = static_cast<double>(stamps.size() - 1 - kWarmUpFrames);
        state.SetIterationTime(seconds / frames);
        state.counters["fps"] = frames / seconds;
        engine.shutdown();
    }
}
// One iteration is enough, because it already averages hundreds of frames.
BENCHMARK(BM_DesktopLevelFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr double kTargetFps = 60.0;
constexpr double kMeasuredSeconds = 4.0;

/// What the busiest level's run drew, for the line printed after the table.
struct BusiestLevelFigure {
    std::string scene;
    int animals = 0;
    // Zero means nothing was measured, and `main` then prints no verdict.
    double fps = 0.0;
};
// One record for the whole process, through which the benchmark passes its result to `main`.
BusiestLevelFigure& busiestLevelFigure() {
    static BusiestLevelFigure figure;
    return figure;
}

void BM_DesktopBusiestLevelFrame(benchmark::State& state) {
    // Loads every level headless once, before any window opens. The name is empty only if none
    // loaded, since even a level without animals beats the starting count of -1.
    const bench::BusiestLevel busiest = bench::findBusiestLevel();
    if (busiest.scene.empty()) {
        state.SkipWithError("no level scene loaded");
        return;
    }
    for (auto _ : state) {
        // Declared before the engine, so the save folder is removed only after the engine is gone.
        bench::ScratchPrefs prefs;
        std::ostringstream errors;
        Engine engine;
        // Must match the window and be set before the hunt starts, because the press on the start
        // button is placed from this size: at 1280 x 720 it lands at about (640, 577).
        engine.input().setScreenSize(1280, 720);
        DesktopConfig config;
        config.width = 1280;
        config.height = 720;
        config.vsync = false;
        DesktopBackend backend(config);
        FrameLoop loop(backend, engine);
        bench::prepareLevelEngine(engine, prefs, errors);
        if (!bench::loadLevelAsAuthored(engine, busiest.scene)) {
            state.SkipWithError((busiest.scene + " did not load").c_str());
            return;
        }
        if (!loop.start(std::cerr)) {
            state.SkipWithError("the window did not open");
            return;
        }
        // The hunt is driven through the window's loop, so its start-up frames are drawn too, but
        // they pass before the clock below starts. An empty text means the round is up and the run
        // is live.
        const std::string problem =
            bench::startHunt(engine, [&loop] { loop.frame(); }, [&loop](double seconds) { loop.runFor(seconds); });
        if (!problem.empty()) {
            loop.stop();
            engine.shutdown();
            state.SkipWithError((busiest.scene + ": " + problem).c_str());
            return;
        }
        long frames = 0;
        const auto begin = std::chrono::steady_clock::now();
        double seconds = 0.0;
        // The time is read after each frame, so the last one may end past four seconds. The rate
        // therefore divides by the real elapsed time: 240 frames in 4.01 seconds give 59.9, not
        // 60. Closing the window ends the loop early, and the frames drawn so far still count.
        while (seconds < kMeasuredSeconds && loop.frame()) {
            ++frames;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        loop.stop();
        engine.shutdown();
        if (frames == 0 || seconds <= 0.0) {
            state.SkipWithError("the window closed before the frames were drawn");
            return;
        }
        state.SetIterationTime(seconds / static_cast<double>(frames));
        state.counters["fps"] = static_cast<double>(frames) / seconds;
        state.counters["active_animals"] = busiest.animals;
        // Written only once every check has passed, so a failed run leaves the record at zero.
        busiestLevelFigure() = {busiest.scene, busiest.animals, static_cast<double>(frames) / seconds};
    }
    state.SetLabel(busiest.scene);
}
BENCHMARK(BM_DesktopBusiestLevelFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    // Checked before the benchmarks start; returning 0 makes a machine without a display count as
    // skipped, not failed.
    if (const std::string reason = tl::missingDisplayReason(); !reason.empty()) {
        std::cout << "desktop_fps_bench: skipped: " << reason << "; run it under xvfb-run\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The rate is also still zero when a command-line filter left this benchmark out.
    if (const tl::BusiestLevelFigure& figure = tl::busiestLevelFigure(); figure.fps > 0.0) {
        // The verdict compares the unrounded rate, so 59.96 prints as 60.0 and still reads "NOT
        // met".
        std::printf("Desktop, busiest level %s (%d active animals), 1280x720: %.1f frames/s, target >= %.0f: %s\n",
                    figure.scene.c_str(), figure.animals, figure.fps, tl::kTargetFps,
                    figure.fps >= tl::kTargetFps ? "met" : "NOT met");
    }
    return 0;
}

#else

// Keeps the program buildable and its exit code successful when the desktop backend is not
// compiled in.
int main() {
    std::cout << "desktop_fps_bench: skipped: this build has no desktop backend\n";
    return 0;
}

#endif
