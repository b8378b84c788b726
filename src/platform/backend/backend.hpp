// The one contract every backend implements: input and frame time in, pictures out, and the platform's services.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/app/link_opener.hpp"
#include "platform/audio/audio_backend.hpp"
#include "platform/prefs/save_store.hpp"

namespace tl {

class Engine;
class Input;
class Log;

/// A run goes: [prepare()] → open() → frames of { pollEvents() → frameSeconds() →
/// Engine::frame(), whose render hook calls draw() → present() } → close().
/// The backend never runs a frame itself, so a script can drive a window the
/// way it drives the headless one. Adding a platform means one new folder under
/// platform/backend/ with a class like this.
class Backend {
public:
    virtual ~Backend() = default;

    /// Short name for logs and messages ("headless", "desktop").
    virtual const char* name() const = 0;

    /// Whether prepare() has slow work worth running while the first scene is built.
    virtual bool preparesAhead() const { return false; }
    /// The part of prepare() that is cheaper while the game has no thread but this
    /// one; the driver calls it first, before any thread starts. A failure here is
    /// kept and reported by prepare(), so the order of messages stays as it was.
    virtual void prepareAlone() {}
    /// The part of open() that needs no engine (a window, its driver, a sound
    /// device): the driver runs it on its own thread while the first scene is
    /// built on another, so it must not touch the engine. On failure writes one
    /// line to `err`, as open() does, and returns false. open() calls it when
    /// nobody has.
    virtual bool prepare(std::ostream& err) {
        (void)err;
        return true;
    }
    /// Opens what the backend shows pictures on (a window and its GPU context)
    /// for `engine`, and sets the engine's screen size. On failure writes one
    /// line to `err` saying why and what to do instead, and returns false.
    virtual bool open(Engine& engine, std::ostream& err) = 0;
    /// Lets go of what open() took; the engine runs on without pictures. Safe to call twice.
    virtual void close() = 0;

    /// Feeds what happened since the last call (pointer, touch, keys, resizes)
    /// into `input`, positions in screen pixels from the top-left. Returns false
    /// once the player has closed the window.
    virtual bool pollEvents(Input& input) = 0;

    /// Real seconds the frame about to run stands for: fixed on a backend with
    /// a fixed frame rate, else the time since the last frame began (0 for the first).
    virtual float frameSeconds() = 0;
    /// Frames per second when every frame has the same length, 0 when frames take the real time they take.
    virtual int fixedFrameRate() const = 0;

    /// Draws the scene and the GUI's draw list as they stand; called from the
    /// engine's render hook, after the GUI pass and before end-of-frame destroys and loads.
    virtual void draw(Engine& engine) = 0;
    /// Shows what draw() made (a window swaps its buffers) and holds the next
    /// frame back to the frame rate the game asks for, where the display does not.
    virtual void present(Engine& engine) = 0;

    /// Saves the last presented picture as PNG. False with the reason when
    /// there is none (no pictures on this backend, nothing drawn yet, a write error).
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;

    /// The platform's sound device, or null to keep the engine's silent recording one.
    virtual std::unique_ptr<AudioBackend> openAudioDevice(Log& log) = 0;
    /// Takes back the device openAudioDevice() gave, at the end of the run, just before close():
    /// a backend with threads may let it go beside its window, which waits for both.
    virtual void closeAudioDevice(std::unique_ptr<AudioBackend> device) { device.reset(); }

    /// Switches the window between fullscreen and a window, where there is one.
    virtual void setFullscreen(bool fullscreen) { (void)fullscreen; }
    /// Whether the window is fullscreen now, whoever switched it (the player's own key included).
    virtual bool fullscreen() const { return false; }

    /// Durable storage for the saves; lives as long as the backend.
    virtual SaveStore& saveStore() = 0;
    /// What opens web links outside the game; lives as long as the backend.
    virtual LinkOpener& linkOpener() = 0;
};

}  // namespace tl
