// Settings: loading settings.toml with per-key recovery, and writing it whole after a change.
#include "platform/settings/settings.hpp"

#include <cstdlib>

#include "platform/log/log.hpp"
#include "platform/prefs/home_folder.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/settings/settings_codec.hpp"

namespace tl {

// Keeps the current settings in memory and moves them between settings.toml and the running game
// through a SaveStore. open() resets everything, reads and decodes the file, and binds it for
// writing as its last step, so a file it could not read stays unbound. set() and change() only
// mark the values dirty; flush() writes them out whole. An empty path_ with a null file_ means
// that the run stays in memory.
Settings::Settings(GameContext& context) : log_(context.log()), store_(&defaultSaveStore()) {}

void Settings::openInMemory() {
    values_ = {};
    path_.clear();
    file_.reset();
    dirty_ = false;
    ++revision_;
}

// Starts from the in-memory state, so each early return below leaves the file unbound and later
// changes stay off the disk.
void Settings::open(const std::filesystem::path& path) {
    openInMemory();
    const std::string name = path.string();
    const ReadResult read = store_->readPlain(path);
    switch (read.outcome) {
        // A missing file is still bound below, so the first change is written there.
        case ReadOutcome::missing: break;
        case ReadOutcome::tooLarge:
        case ReadOutcome::failed:
            log_.warning("settings: " + name + " " +
                         (read.outcome == ReadOutcome::tooLarge ? std::string("is too large to be a settings file")
                                                                : "cannot be read (" + read.status.message() + ")") +
                         "; the game uses its default settings and will not write over the file");
            return;
        case ReadOutcome::ok: {
            const DecodedSettings decoded = decodeSettings(read.bytes);
            if (decoded.unreadable) {
                // The file must be out of the way before it is bound, because the next save
                // replaces its whole text.
                const MoveAsideResult moved = store_->moveAside(path, unixSecondsNow());
                if (!moved.status.ok()) {
                    log_.warning("settings: " + name + " is not TOML (" + decoded.syntaxError +
                                 ") and cannot be moved aside (" + moved.status.message() +
                                 "); the game uses its default settings and will not write over it");
                    return;
                }
                log_.warning("settings: " + name + " is not TOML (" + decoded.syntaxError + "); moved it to " +
                             moved.movedTo.string() + " and started from the default settings");
                break;
            }
            // dirty_ stays false, so bad keys alone do not cause a rewrite.
            values_ = decoded.values;
            for (const std::string& problem : decoded.problems) log_.warning("settings: " + name + ": " + problem);
            break;
        }
    }
    path_ = path;
    file_ = store_->bindPlain(path);
}

void Settings::set(const SettingsValues& values) {
    if (values == values_) return;
    values_ = values;
    dirty_ = true;
    // Lets endOfFrame() try the disk again after a failed write.
    failedQuietly_ = false;
    ++revision_;
}

void Settings::change(const std::function<void(SettingsValues&)>& edit) {
    // Editing a copy lets set() compare old with new and ignore an edit that changes nothing.
    SettingsValues edited = values_;
    edit(edited);
    set(edited);
}

bool Settings::flush() {
    // With no path there is nowhere to write, so unsaved changes still count as success.
    if (!dirty_ || !file_) return !dirty_ || path_.empty();
    const IoStatus status = file_->replace(encodeSettings(values_));
    if (status.ok()) {
        dirty_ = false;
        return true;
    }
    if (!failedQuietly_) {
        log_.warning("settings: could not save " + path_.string() + " (" + status.message() +
                     "); the changes hold for this run and are saved at the next change");
        failedQuietly_ = true;
    }
    return false;
}

std::filesystem::path Settings::defaultPath() {
    std::filesystem::path configHome;
    // Testing the first character rejects an empty value as well as a relative one.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        configHome = xdg;
    } else if (std::filesystem::path home = homeFolder(); !home.empty()) {
        configHome = home / ".config";
    } else {
        return "settings.toml";
    }
    return configHome / "timberline" / "settings.toml";
}

}  // namespace tl
