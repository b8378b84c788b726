// Settings: the player's own settings, read from settings.toml at start and written back whole when they change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/prefs/save_store.hpp"
#include "platform/scene/engine_system.hpp"
#include "platform/settings/settings_values.hpp"

namespace tl {

class GameContext;
class Log;

/// Game code reads values() whenever it needs them, so a change applies at once.
/// A change is written at the end of its frame, atomically (temp file, flush,
/// rename), so a kill leaves the old file or the new one. Problems go to the log
/// as one warning line each, naming the file:
/// - a key with a bad value (wrong kind, out of range) or an unknown key: that
///   key keeps its default, every other key keeps what the file says;
/// - a file that is not TOML: moved aside to "<path>.bad-<unix seconds>", all defaults;
/// - a file that cannot be read: defaults, and the run never writes over it.
/// Before open() (or after openInMemory()) nothing is read or written.
class Settings final : public GameService {
public:
    explicit Settings(GameContext& context);

    /// The store open() reads and writes through; the backend's, before open().
    void setStore(SaveStore& store) { store_ = &store; }
    void open(const std::filesystem::path& path);
    /// Defaults, kept in memory for the run (a headless run not pointed at a file).
    void openInMemory();

    const SettingsValues& values() const { return values_; }
    /// Replaces the values; written at the end of the frame when they differ.
    void set(const SettingsValues& values);
    /// Changes the values in place through `edit`, as set() does.
    void change(const std::function<void(SettingsValues&)>& edit);
    /// Counts the changes since start, so a service that mirrors a value (volumes, the window) sees a new one.
    std::uint64_t revision() const { return revision_; }

    /// The bound file; empty in memory.
    const std::filesystem::path& path() const { return path_; }
    /// Writes now what has changed; false (after one log line) when it could not.
    bool flush();

    void endOfFrame() override {
        if (!failedQuietly_) flush();
    }

    /// $XDG_CONFIG_HOME/timberline/settings.toml, or $HOME/.config/timberline/settings.toml
    /// when XDG_CONFIG_HOME is unset, empty or not absolute; "settings.toml" without a home.
    static std::filesystem::path defaultPath();

private:
    Log& log_;
    SaveStore* store_;
    SettingsValues values_;
    std::filesystem::path path_;
    std::unique_ptr<SaveFile> file_;
    bool dirty_ = false;
    /// A failed write is logged once; the next change tries again.
    bool failedQuietly_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace tl
