// Renders small known scenes through the desktop backend under a real (virtual) display and checks
// the pictures: a lit terrain under a sky, night vision, zoom, and GUI text and pictures in place.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.hpp"
#include "platform/backend/desktop/desktop_backend.hpp"
#include "platform/backend/desktop/sdl_window.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/image_effects.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_image.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"
#include "window_shot.hpp"

namespace tl {
namespace {

// Takes seven screenshots of one small scene under different settings and judges them by colour
// averages, differences and single pixels. For a run, main calls shoot, which has buildCheckScene
// fill the scene, saves a PNG and reads it back into a Picture; Checks then counts what fails. The
// plain day picture is the reference that several other pictures are compared with. The sample
// rectangles in main are fixed pixel positions, so moving the camera, the terrain or the GUI means
// choosing them again.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Exit status for a run without a display, kept apart from 0 for passed and 1 for failed.
constexpr int kSkipped = 77;

// Where the GUI of the check scene draws, in screen pixels.
constexpr Rect kLabelRect{30, 24, 320, 60};
// Spans x 410 to 610, which leaves the same 30 pixel margin on the right as the label has on the
// left.
constexpr Rect kButtonRect{kWidth - 230, 24, 200, 75};
constexpr Rect kMissingRect{kWidth - 230, 120, 200, 75};
constexpr Rect kPanelRect{30, 290, 300, 60};
constexpr Color kTextColor{1.0f, 0.0f, 1.0f, 1.0f};

// A screenshot as 8-bit RGB, row by row from the top, in a buffer of its own.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool load(const std::string& path) {
        int channels = 0;
        // The final 3 makes stb_image deliver three channels whatever the file holds, which the *
        // 3 in load and at relies on; `channels` receives the file's own count and is not used.
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        stbi_image_free(data);
        return true;
    }
    // Channels come back as floats from 0 to 255. There is no range check, so x and y must lie
    // inside the picture. In a 640 wide picture, pixel (5, 355) starts at byte (355 * 640 + 5) * 3
    // = 681615.
    Vec3 at(int x, int y) const {
        const unsigned char* p = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    // The right and bottom edges are excluded, and the rectangle must lie inside the picture. An
    // empty rectangle gives black instead of a division by zero.
    Vec3 mean(const Rect& r) const {
        Vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++n) sum += at(x, y);
        }
        return n ? sum / static_cast<float>(n) : sum;
    }
};

// Changes the sky, light and fog of the scene itself, unlike RunSettings::nightVision, which
// switches on an image effect over the finished picture.
enum class Look { day, night, snow };

// What a run changes in the scene.
struct RunSettings {
    // main fills these by position, as in {60.0f, true, true}, so reordering the bool fields would
    // still compile but change what the runs show. New fields belong at the end.
    float fieldOfView = 60.0f;
    bool nightVision = false;
    bool withCamera = true;
    Look look = Look::day;
    bool invert = false;
};

// The night-vision effect as a level uses it: a material of the named shader, "time" set every frame.
class NightVisionCheck : public ComponentOf<NightVisionCheck> {
public:
    void onStart() override {
        material = std::make_shared<Material>(context().service<ShaderLibrary>().find(ShaderLibrary::nightVision));
        material->setVector("lum", Vec4(0.8f));
        material->setFloat("noiseFactor", 0.005f);
    }
    void onImage(RenderImage& source, RenderImage& destination) override {
        if (!material) return;
        // Set before the blit so that this frame's pass uses it. The sine keeps the value between
        // -1 and 1: at 2 s with a 0.02 s frame it is sin(0.04), about 0.04.
        material->setFloat("time", std::sin(static_cast<float>(time().time) * time().deltaTime));
        blit(source, destination, *material);
    }
    const char* typeName() const override { return "NightVisionCheck"; }
    MaterialRef material;
};

// An effect with its own pixel loop and no shader: it can only run on the CPU.
class InvertCheck : public ComponentOf<InvertCheck> {
public:
    void onImage(RenderImage& source, RenderImage& destination) override {
        // The destination must take the source's size first, because the loop below uses one index
        // for both pixel arrays.
        destination.resize(source.width(), source.height());
        std::vector<Vec4>& out = destination.writablePixels();
        // Channels run from 0 to 1 here, so 0.2 becomes 0.8. Alpha is not inverted but set to 1,
        // which keeps the result opaque.
        for (size_t i = 0; i < out.size(); ++i) out[i] = Vec4(Vec3(1.0f) - Vec3(source.pixels()[i]), 1.0f);
    }
    const char* typeName() const override { return "InvertCheck"; }
};

class GuiCheck : public ComponentOf<GuiCheck> {
public:
    void onGui() override {
        GuiStyle text;
        text.fontSize = 40;
        text.textColor = kTextColor;
        gui().label(kLabelRect, "Timberline", text);
        gui().drawTexture(kButtonRect, makeTexture("ui/button", 200, 75));
        gui().drawTexture(kMissingRect, makeTexture("ui/not_made_yet", 200, 75));
        GuiStyle panel;
        panel.normalBackground = makeTexture("ui/panel", 96, 96);
        // The 24 pixel borders leave a 48 pixel middle in the 96 pixel picture. In the 300 by 60
        // panel the corners keep their size and the middle stretches to 252 by 12.
        panel.border = {24, 24, 24, 24};
        gui().box(kPanelRect, panel);
    }
    const char* typeName() const override { return "GuiCheck"; }
};

MaterialRef standard(GameContext& engine, const Vec4& color) {
    auto material = std::make_shared<Material>(engine.service<ShaderLibrary>().find("Standard"));
    material->setVector("color", color);
    return material;
}

// For objects whose shape is a mesh. The mesh is taken by value and moved into shared storage, so
// callers can pass a freshly built one without a copy.
void place(Scene& scene, const std::string& name, Mesh mesh, const MaterialRef& material, const Vec3& position) {
    SceneObject& object = scene.createObject(name);
    object.transform().setPosition(position);
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<const Mesh>(std::move(mesh));
    renderer.material = material;
}

// Sets up sky, light and fog for the chosen look, then the GUI, and after that the camera and what
// it sees. The GUI comes before the early return, so the run without a camera still has it but
// gets no sun, terrain or objects.
void buildCheckScene(Scene& scene, const RunSettings& run) {
    GameContext& engine = scene.context();
    auto& settings = engine.service<RenderSettings>();
    auto sky = std::make_shared<Material>(engine.service<ShaderLibrary>().find("Sky"));
    sky->setFloat("clouds", 0.0f);
    settings.setSkyMaterial(sky);
    Vec4 ground(0.36f, 0.55f, 0.24f, 1.0f);
    Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    switch (run.look) {
        case Look::day:
            settings.setAmbientLight({0.45f, 0.47f, 0.5f, 1.0f});
            settings.setFog(true);
            settings.setFogColor({0.75f, 0.82f, 0.9f, 1.0f});
            settings.setFogDensity(0.006f);
            break;
        case Look::night:
            sky->setColor("topColor", {0.01f, 0.015f, 0.04f, 1.0f});
            sky->setColor("horizonColor", {0.05f, 0.06f, 0.1f, 1.0f});
            settings.setAmbientLight({0.074f, 0.073f, 0.073f, 1.0f});
            break;
        case Look::snow:
            sky->setColor("topColor", {0.62f, 0.68f, 0.76f, 1.0f});
            sky->setColor("horizonColor", {0.88f, 0.9f, 0.93f, 1.0f});
            settings.setAmbientLight({0.6f, 0.63f, 0.68f, 1.0f});
            settings.setFog(true);
            settings.setFogColor({0.88f, 0.9f, 0.93f, 1.0f});
            settings.setFogDensity(0.025f);
            ground = {0.93f, 0.95f, 0.98f, 1.0f};
            sunColor = {0.8f, 0.85f, 1.0f, 1.0f};
            break;
    }

    scene.createObject("Gui").addComponent<GuiCheck>();
    if (!run.withCamera) return;

    SceneObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.transform().setPosition({0.0f, 7.0f, -18.0f});
    // Looks down 5 units over 38, about 7.5 degrees, which puts the horizon above the middle of
    // the picture. The sky samples at y 110 to 130 in main depend on that.
    cameraObject.transform().lookAt({0.0f, 2.0f, 20.0f});
    cameraObject.addComponent<Camera>().fieldOfView = run.fieldOfView;
    // Both effects sit on the camera in every run that has one and are switched by their enabled
    // flag, so the runs differ in settings and not in structure.
    cameraObject.addComponent<NightVisionCheck>().setEnabled(run.nightVision);
    cameraObject.addComponent<InvertCheck>().setEnabled(run.invert);

    // At night the sun is off, as the level set-up leaves it.
    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setRotation(euler(50.0f, -30.0f, 0.0f));
    sun.addComponent<Light>().color = sunColor;
    sun.setActive(run.look != Look::night);

    // 65 samples make 64 steps over 128 units, so neighbouring heights are 2 units apart.
    constexpr int samples = 65;
    std::vector<float> heights(samples * samples);
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            // Stored row by row along z. The waves reach 2.5 up and down and give the slopes that
            // the shading check needs, while the last term rises steadily to 64 * 0.08 = 5.12 in
            // the last row.
            heights[static_cast<size_t>(z * samples + x)] =
                2.5f * std::sin(static_cast<float>(x) * 0.25f) * std::cos(static_cast<float>(z) * 0.2f) +
                0.08f * static_cast<float>(z);
        }
    }
    // Terrain as levels make it: a terrain collider, coloured by a material on its object.
    SceneObject& terrain = scene.createObject("Terrain");
    terrain.transform().setPosition({-64.0f, -1.0f, -20.0f});
    terrain.addComponent<TerrainCollider>().setHeights(samples, {128.0f, 128.0f}, heights);
    terrain.addComponent<MeshRenderer>().material = standard(engine, ground);
    place(scene, "Red box", makeBoxMesh({3.0f, 3.0f, 3.0f}), standard(engine, {0.85f, 0.15f, 0.1f, 1.0f}),
          {-5.0f, 4.0f, 8.0f});
    place(scene, "Blue ball", makeSphereMesh(2.0f), standard(engine, {0.15f, 0.3f, 0.9f, 1.0f}), {5.0f, 4.0f, 10.0f});
}

class Checks {
public:
    // A failed check is printed and counted but does not stop the run, so one run can report
    // several failures.
    void expect(bool ok, const std::string& what) {
        std::cout << (ok ? "ok   " : "FAIL ") << what << "\n";
        if (!ok) ++failures_;
    }
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

// Takes a screenshot of the check scene; `log` gets what the engine logged.
bool shoot(const RunSettings& run, const std::string& path, Picture& picture, std::string& log) {
    if (!shootInWindow([&run](Scene& scene) { buildCheckScene(scene, run); }, kWidth, kHeight, 4, path, &log)) {
        return false;
    }
    // Reading the file back means the checks see what was really written, and a PNG that cannot be
    // decoded counts as a failed shot.
    return picture.load(path);
}

// Mean absolute difference per channel on the 0 to 255 scale, over a rectangle that must lie
// inside both pictures. The pixels (10, 20, 30) and (40, 20, 0) differ by (30 + 0 + 30) / 3 = 20.
float difference(const Picture& a, const Picture& b, const Rect& r) {
    float sum = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++n) {
            const Vec3 d = glm::abs(a.at(x, y) - b.at(x, y));
            sum += (d.x + d.y + d.z) / 3.0f;
        }
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

// Pixels of the label's text colour inside `r` (glyph insides, not their blended edges), and the box around them.
int textPixels(const Picture& p, const Rect& r, Rect* box = nullptr) {
    int count = 0;
    // Starting values that the first matching pixel replaces. Without a match the box keeps x at
    // 1e9, so main's test of where the text starts fails as it should.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1.0f, y1 = -1.0f;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(p.height, static_cast<int>(r.yMax())); ++y) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(p.width, static_cast<int>(r.xMax())); ++x) {
            const Vec3 c = p.at(x, y);
            if (c.x > 235 && c.y < 25 && c.z > 235) {
                ++count;
                x0 = std::min(x0, static_cast<float>(x));
                y0 = std::min(y0, static_cast<float>(y));
                x1 = std::max(x1, static_cast<float>(x));
                y1 = std::max(y1, static_cast<float>(y));
            }
        }
    }
    // The last column and row belong to the box, hence the + 1: pixels 30 to 33 are 4 wide.
    if (box) *box = {x0, y0, x1 - x0 + 1.0f, y1 - y0 + 1.0f};
    return count;
}

// The tolerance holds for each channel by itself, so one channel that is far off cannot be
// averaged away by the other two.
bool near(const Vec3& a, const Vec3& b, float tolerance) {
    const Vec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace
}  // namespace tl

// The first argument is the folder for the screenshots, by default the system's temporary one; the
// second is the button PNG to compare with, and leaving it out fails that check.
int main(int argc, char** argv) {
    using namespace tl;
    if (!missingDisplayReason().empty()) {
        std::cout << "SKIPPED: no display; run under xvfb-run\n";
        return kSkipped;
    }
    const std::filesystem::path out = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(out);
    Checks checks;

    Picture day, night, zoom, empty, dark, snow, inverted;
    std::string log;
    RunSettings invert;
    invert.invert = true;
    // The && chain stops at the first shot that fails. The first run uses the default settings,
    // the reference day picture.
    const bool shot = shoot({}, (out / "day.png").string(), day, log) &&
                      shoot({60.0f, true, true}, (out / "night.png").string(), night, log) &&
                      shoot({15.0f, false, true}, (out / "zoom.png").string(), zoom, log) &&
                      shoot({60.0f, false, false}, (out / "empty.png").string(), empty, log) &&
                      shoot({60.0f, false, true, Look::night}, (out / "night_sky.png").string(), dark, log) &&
                      shoot({60.0f, false, true, Look::snow}, (out / "snow.png").string(), snow, log);
    // A separate log, because the invert run must produce the very "runs on the CPU" message that
    // the night vision check forbids in `log`.
    std::string cpuLog;
    const bool shotInverted = shoot(invert, (out / "inverted.png").string(), inverted, cpuLog);
    checks.expect(shot && shotInverted, "seven screenshots written and read back");
    // Going on would sample pictures that may have no pixels, which Picture::at cannot handle.
    if (!shot || !shotInverted) return 1;
    checks.expect(day.width == kWidth && day.height == kHeight, "a screenshot has the window's size");

    // The 3D picture, away from the GUI.
    const Rect world{0, 200, kWidth, kHeight - 200};
    // This patch, x 250 to 390 and y 110 to 130, lies below the label and left of the two button
    // pictures, so no GUI colours the average.
    const Vec3 skyColor = day.mean({250, 110, 140, 20});
    const Vec3 groundColor = day.mean({200, 320, 240, 30});
    checks.expect(skyColor.z > skyColor.x + 15 && skyColor.z > 150, "day: a blue sky above the horizon");
    checks.expect(groundColor.y > groundColor.z + 10 && groundColor.y > 50, "day: green lit terrain below");
    float spread = 0.0f;
    const Rect terrain{0, 260, kWidth, 100};
    const float groundMean = day.mean(terrain).y;
    for (int y = 260; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) spread += std::abs(day.at(x, y).y - groundMean);
    }
    // Mean distance of the green channel from its average over the 100 rows from y 260 down. One
    // flat colour would give 0.
    checks.expect(spread / (100.0f * kWidth) > 4.0f, "day: the terrain is shaded and textured, not one flat colour");
    const Vec3 overall = day.mean({0, 0, kWidth, kHeight});
    checks.expect(overall.x > 20 && overall.x < 235, "day: the picture is neither black nor white");

    const auto brightness = [](const Vec3& c) { return (c.x + c.y + c.z) / 3.0f; };
    // Relative to the day picture: if day averages 120, night must stay below 30.
    checks.expect(brightness(dark.mean(world)) < brightness(day.mean(world)) / 4.0f,
                  "night: with the sun off and low ambient light the scene is dark");
    checks.expect(brightness(dark.mean({250, 110, 140, 20})) < 40.0f, "night: a dark sky");
    checks.expect(brightness(snow.mean(terrain)) > brightness(day.mean(terrain)) + 60.0f, "snow: white ground");
    checks.expect(brightness(snow.mean({250, 110, 140, 20})) > 180.0f, "snow: a pale sky");

    checks.expect(difference(day, night, world) > 25.0f, "night vision changes the 3D picture");
    // A pass run on the CPU could give the same picture, so the log is what tells the two apart.
    checks.expect(log.find("runs on the CPU") == std::string::npos, "night vision runs as a GPU pass");
    const Vec3 nightMean = night.mean(world);
    checks.expect(nightMean.y > 2.0f * nightMean.x && nightMean.y > 2.0f * nightMean.z, "night vision is green");
    // Grain: neighbouring pixels of the night picture differ far more than in the smooth day picture.
    const auto roughness = [](const Picture& p) {
        float sum = 0.0f;
        for (int y = 300; y < 340; ++y) {
            for (int x = 100; x < 540; ++x) sum += std::abs(p.at(x + 1, y).y - p.at(x, y).y);
        }
        return sum / (40.0f * 440.0f);
    };
    // The added 2 keeps the test meaningful when the day picture is almost perfectly smooth. With
    // a day value of 1.5 the night value must exceed 5.
    checks.expect(roughness(night) > 2.0f * roughness(day) + 2.0f, "night vision has grain");
    // Going from 60 to 15 degrees enlarges the view about 4.4 times, tan 30 over tan 7.5, so the
    // middle of the picture has to change.
    checks.expect(difference(day, zoom, {220, 150, 200, 100}) > 10.0f, "a narrower field of view zooms in");
    const Vec3 invertedSky = inverted.mean({250, 110, 140, 20});
    // Needs both the inverted colour, where a sky channel of 150 should read about 105, and the
    // log line that shows which path drew it.
    checks.expect(near(invertedSky, Vec3(255.0f) - skyColor, 6.0f) && cpuLog.find("runs on the CPU") != std::string::npos,
                  "an effect without a GPU pass runs on the CPU, and its picture is shown");

    // Nine-slice: the panel's outline stays as thin at the rect's edge as in the texture,
    // where stretching the whole picture would have moved it 9 pixels in.
    const auto brightnessAt = [&](int x) {
        const Vec3 c = day.at(static_cast<int>(kPanelRect.x) + x, static_cast<int>(kPanelRect.y + kPanelRect.height / 2));
        return (c.x + c.y + c.z) / 3.0f;
    };
    // Offsets from the panel's left edge along its middle row. Stretched whole, the picture would
    // grow 300 / 96 = 3.125 times and its column 3 would land near 9, so offset 9 has to be dark.
    checks.expect(brightnessAt(2) > 150.0f && brightnessAt(9) < 90.0f && brightnessAt(150) < 90.0f,
                  "a nine-slice background keeps its borders unstretched");

    Rect box;
    const int inside = textPixels(day, kLabelRect, &box);
    const int everywhere = textPixels(day, {0, 0, kWidth, kHeight});
    checks.expect(inside > 150, "the label's text is drawn in its rect (" + std::to_string(inside) + " pixels)");
    // The label's rectangle lies inside the window, so equal counts mean that no matching pixel
    // lies elsewhere.
    checks.expect(everywhere == inside, "no text colour outside the label's rect");
    checks.expect(box.x >= kLabelRect.x && box.x < kLabelRect.x + 12 && box.y >= kLabelRect.y &&
                      box.yMax() <= kLabelRect.yMax(),
                  "upper-left text starts at the rect's top-left corner");
    // Where the text is solid in the day picture it is just as solid over night vision.
    int lost = 0;
    for (int y = static_cast<int>(kLabelRect.y); y < static_cast<int>(kLabelRect.yMax()); ++y) {
        for (int x = static_cast<int>(kLabelRect.x); x < static_cast<int>(kLabelRect.xMax()); ++x) {
            const Vec3 d = day.at(x, y);
            const Vec3 n = night.at(x, y);
            // Stricter than textPixels, to leave out glyph edges that blend with the background
            // and so differ between the two pictures. The limits for the night pixel are looser,
            // to allow small deviations.
            const bool solid = d.x > 245 && d.y < 8 && d.z > 245;
            lost += solid && !(n.x > 200 && n.y < 60 && n.z > 200);
        }
    }
    checks.expect(lost == 0, "the GUI is drawn over image effects, unchanged");

    Picture button;
    checks.expect(argc > 2 && button.load(argv[2]), "the rasterized ui/button.png is there to compare with");
    if (!button.rgb.empty()) {
        // Centre is compared with centre, so the PNG need not have the size it is drawn at.
        const Vec3 expected = button.at(button.width / 2, button.height / 2);
        const Vec3 drawn = day.at(static_cast<int>(kButtonRect.x + kButtonRect.width / 2),
                                  static_cast<int>(kButtonRect.y + kButtonRect.height / 2));
        checks.expect(near(drawn, expected, 12.0f), "ui/button is drawn from its PNG in its rect");
        checks.expect(near(night.at(static_cast<int>(kButtonRect.x + 100), static_cast<int>(kButtonRect.y + 37)), drawn, 3.0f),
                      "GUI pictures are not touched by night vision");
    }
    // Inset by 20 pixels on every side, which turns 200 by 75 into 160 by 35 and keeps the edges
    // out of the average.
    const Vec3 standIn = day.mean({kMissingRect.x + 20, kMissingRect.y + 20, 160, 35});
    checks.expect(standIn.z > standIn.x && standIn.x > 80 && standIn.x < 160 && standIn.z - standIn.x < 60,
                  "a missing picture draws as a grey-blue stand-in");
    // These are the day fog colour's 0.75, 0.82 and 0.9 times 255, rounded. The pixel is in the
    // bottom left corner, outside the panel, which starts at x 30.
    checks.expect(near(empty.at(5, kHeight - 5), {191, 209, 230}, 3.0f), "no camera: the screen shows the sky colour");
    checks.expect(textPixels(empty, kLabelRect) > 150, "no camera: the GUI still draws");

    if (checks.failures()) {
        std::cout << checks.failures() << " picture checks failed; the screenshots are in " << out << "\n";
        return 1;
    }
    std::cout << "all picture checks passed; the screenshots are in " << out << "\n";
    return 0;
}
