// The preference store: memory table, loading with recovery from bad files, and batched durable saves.
#include "platform/prefs/prefs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/prefs/prefs_codec.hpp"

namespace tl {
namespace {

std::int64_t unixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16 * 1024);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return {};
}

constexpr const char* keptInMemory = "started from defaults, and this run will not save over it";

}  // namespace

Prefs::Prefs(Log& log) : Prefs(log, defaultSaveStore()) {}

Prefs::Prefs(Log& log, SaveStore& store) : log_(log), store_(&store) {}

void Prefs::open(const std::filesystem::path& path) {
    values_.clear();
    dirty_ = false;
    file_.reset();
    lastFlushError_.clear();
    path_ = path;

    ReadResult read = store_->read(path);
    if (read.outcome == ReadOutcome::missing) {
        file_ = store_->bind(path);
        return;
    }
    if (read.outcome == ReadOutcome::failed) {
        log_.warning("cannot read preferences file " + path.string() + " (" + read.status.message() + "); " +
                     keptInMemory);
        return;
    }

    DecodedPrefs decoded = decodePrefs(read.bytes);
    if (decoded.ok) {
        values_ = std::move(decoded.values);
        file_ = store_->bind(path);
        return;
    }
    const MoveAsideResult moved = store_->moveAside(path, unixSecondsNow());
    if (!moved.status.ok()) {
        log_.warning("preferences file " + path.string() + " is damaged (" + decoded.problem +
                     ") and could not be moved aside (" + moved.status.message() + "); " + keptInMemory);
        return;
    }
    log_.warning("preferences file " + path.string() + " is damaged (" + decoded.problem + "); moved it to " +
                 moved.movedTo.string() + " and started from defaults");
    file_ = store_->bind(path);
    // The file is gone from its place; the next flush puts a good one back.
    dirty_ = true;
}

int Prefs::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void Prefs::setInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        if (value == 0) return;
        values_.emplace(std::string(key), value);
    } else {
        if (found->second == value) return;
        found->second = value;
    }
    dirty_ = true;
}

bool Prefs::flush() {
    if (!dirty_) return true;
    if (!file_) return false;
    const IoStatus status = file_->replace(encodePrefs(values_));
    if (!status.ok()) {
        const std::string reason = status.message();
        if (reason != lastFlushError_) {
            log_.error("could not save preferences file " + path_.string() + " (" + reason +
                       "); the values stay in memory and the save is retried");
            lastFlushError_ = reason;
        }
        return false;
    }
    dirty_ = false;
    lastFlushError_.clear();
    return true;
}

std::map<std::string, int> Prefs::snapshot() const { return {values_.begin(), values_.end()}; }

std::filesystem::path Prefs::defaultPath() {
    std::filesystem::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        dataHome = xdg;
    } else if (std::filesystem::path home = homeFolder(); !home.empty()) {
        dataHome = home / ".local" / "share";
    } else {
        return "prefs.json";
    }
    return dataHome / "timberline" / "prefs.json";
}

}  // namespace tl
