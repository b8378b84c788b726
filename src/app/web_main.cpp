// Program entry of the browser build: the page's query string as flags, the same start-up as
// a window run, then one frame per animation frame for as long as the page is open.
#include <iostream>
#include <memory>
#include <string>

#include "app/exit_codes.hpp"
#include "app/frame_loop.hpp"
#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/report.hpp"
#include "platform/backend/web/web_backend.hpp"
#include "platform/backend/web/web_save_store.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

/// Everything the run holds; made once and kept for the life of the page, since the
/// browser calls back into it long after main has returned.
struct WebRun {
    Options options;
    WebBackend backend;
    Engine engine;
    FrameLoop loop;
    explicit WebRun(const Options& chosen) : options(chosen), engine(chosen.seed), loop(backend, engine) {}
};

WebRun* theRun = nullptr;

}  // namespace
}  // namespace tl

// What the page and the browser test read of the running game.
extern "C" {

const char* timberline_scene() { return tl::theRun ? tl::theRun->engine.scene().name().c_str() : ""; }

double timberline_frames() { return tl::theRun ? static_cast<double>(tl::theRun->loop.framesRun()) : 0.0; }

/// The report of the frame that ran last, as the --report flag writes it.
const char* timberline_report() {
    static std::string text;
    text = tl::theRun ? tl::buildReport(tl::theRun->engine).dump() : "{}";
    return text.c_str();
}

int timberline_pref(const char* key) { return tl::theRun ? tl::theRun->engine.prefs().getInt(key) : 0; }

void timberline_ask_picture() {
    if (tl::theRun) tl::theRun->backend.askPictureSummary();
}

double timberline_busy_ms() { return tl::theRun ? tl::theRun->backend.takeBusyMilliseconds() : 0.0; }

double timberline_scene_scale() { return tl::theRun ? tl::theRun->backend.sceneScale() : 0.0; }

/// Holds the 3D picture at `scale` of the canvas (0: it follows the frame rate), for measuring.
void timberline_fix_scene_scale(double scale) {
    if (tl::theRun) tl::theRun->backend.fixSceneScale(static_cast<float>(scale));
}

int timberline_picture_colours() { return tl::theRun ? tl::theRun->backend.pictureColours() : -1; }

}  // extern "C"

int main(int argc, char** argv) {
    const tl::ParsedOptions parsed = tl::parseOptions(argc, argv);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return *parsed.exitCode;
    }
    tl::Options options = parsed.options;
    // The page mounts the saves' folder on IndexedDB before the program starts.
    if (options.prefsPath.empty()) options.prefsPath = std::string(tl::kWebSaveFolder) + "/timberline/prefs.json";

    auto run = std::make_unique<tl::WebRun>(options);
    tl::Engine& engine = run->engine;
    tl::prepareEngine(engine, options, std::cerr);
    if (!tl::startFirstScene(engine, options, std::cerr)) return tl::exitUsage;
    if (!run->loop.start(std::cerr)) {
        engine.shutdown();
        return tl::exitFailure;
    }
    tl::theRun = run.release();
    tl::theRun->backend.runAnimationFrames([] { return tl::theRun->loop.frame(); });
    return tl::exitOk;
}
