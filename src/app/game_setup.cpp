// Start-up shared by the window and headless runs.
#include "app/game_setup.hpp"

#include <ostream>

#include "core/game_settings.hpp"
#include "level/mission_launch.hpp"
#include "platform/ads/advert_hook.hpp"
#include "platform/ads/adverts.hpp"
#include "platform/ads/test_ad_service.hpp"
#include "platform/settings/settings.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {

namespace {

// Plain GUI buttons (menus, stand-in screens) wear the game's button art.
void dressDefaultSkin(Gui& gui) {
    // A reference, so the changes land in the GUI's own skin.
    GuiSkin& skin = gui.skin();
    skin.button.normalBackground = makeTexture("ui/button", 400, 150);
    skin.button.activeBackground = makeTexture("ui/button_pressed", 400, 150);
    skin.button.fontSize = 26;
    skin.button.border = {28, 28, 28, 28};
}

// One hook for the whole run, whichever scene comes first; it moves along with every load.
void placeAdverts(Engine& engine, const Options& options) {
    // The test service goes in before the hook is placed, so the hook never precedes the service
    // it is to work with.
    if (options.adsTest) engine.system<Adverts>().use(std::make_unique<TestAdService>());
    placeAdvertHook(engine.scene(), std::string(settings::advertGameId), settings::advertTestMode);
}

}  // namespace

std::optional<std::filesystem::path> settingsPathFor(const Options& options) {
    if (!options.configPath.empty()) return std::filesystem::path(options.configPath);
    // A soak taps the settings screen at random: it starts from the defaults every time, so two
    // runs of one seed play alike, and leaves no file behind.
    if (options.soakSeconds) return std::nullopt;
    // A run on a save of its own (every test does that) keeps its settings beside it, so it
    // never reads or changes the player's.
    if (!options.prefsPath.empty()) return std::filesystem::path(options.prefsPath).parent_path() / "settings.toml";
    if (options.headless) return std::nullopt;
    return Settings::defaultPath();
}

void prepareEngine(Engine& engine, const Options& options, std::ostream& err) {
    dressDefaultSkin(engine.gui());
    engine.log().setEcho([&err](const LogLine& line) {
        if (line.level != LogLevel::info) err << "timberline: " << toString(line.level) << ": " << line.text << "\n";
    });
    SharedStateRegistry::instance().resetAll();
    registerScenes(engine.scenes());
    // A replay plays on the saves it recorded, in memory: no file is read or written.
    if (options.replayPath.empty()) {
        engine.prefs().open(options.prefsPath.empty() ? Prefs::defaultPath() : std::filesystem::path(options.prefsPath));
        if (const auto settingsPath = settingsPathFor(options)) {
            engine.system<Settings>().open(*settingsPath);
        } else {
            engine.system<Settings>().openInMemory();
        }
    } else {
        engine.system<Settings>().openInMemory();
    }
    placeAdverts(engine, options);
}

bool startFirstScene(Engine& engine, const Options& options, std::ostream& err) {
    // A mission wins when both flags are given; `options.scene` is then not looked at.
    if (!options.mission.empty()) {
        const auto choice = parseMissionChoice(options.mission);
        if (!choice) {
            err << "timberline: --mission: \"" << options.mission << "\" is not a mission; expected "
                << missionChoiceForms() << "\n";
            return false;
        }
        // Choosing the mission and loading its scene are two steps: the launch leaves a request,
        // and the next call carries it out at once instead of waiting for a frame.
        launchMission(engine, *choice);
        return engine.loadRequestedSceneNow();
    }
    const std::string name = options.scene.empty() ? "Newmenu" : options.scene;
    // Checked before loading so that a mistyped name gets a message listing the registered scenes.
    if (!engine.scenes().find(name)) {
        err << "timberline: --scene: unknown scene \"" << name << "\"; known scenes:";
        for (const auto& entry : engine.scenes().entries()) err << " " << entry.name;
        err << "\n";
        return false;
    }
    return engine.loadSceneNow(name);
}

}  // namespace tl
