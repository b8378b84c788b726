// Replay files are small and can be made again only by playing; written whole, then renamed into place.
#include "app/replay_store.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include <pwd.h>
#include <unistd.h>

namespace tl {

namespace {

constexpr const char* kSuffix = ".tlreplay";

/// "20270103-173020-Level4.tlreplay", with "-2", "-3"… when two runs end in the same second.
bool keptName(const std::string& name) {
    const auto digits = [&](size_t from, size_t count) {
        if (name.size() < from + count) return false;
        return std::all_of(name.begin() + static_cast<long>(from), name.begin() + static_cast<long>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // The smallest name that passes has 16 characters of stamp and dashes, one of scene and the 9
    // of the suffix. The length test stands before name[8] and name[15], so neither index can run
    // past the end.
    const std::string suffix = kSuffix;
    if (!digits(0, 8) || name.size() <= 16 + suffix.size() || name[8] != '-' || !digits(9, 6) || name[15] != '-' ||
        !name.ends_with(suffix)) {
        return false;
    }
    // The scene (letters, digits, '_'), then maybe "-N".
    const std::string middle = name.substr(16, name.size() - 16 - suffix.size());
    // "Level4-2" splits at 6 into scene "Level4" and number "2". Without a dash the scene is the
    // whole middle. A second dash lands in the number and fails its digit test, so "Level4-2-3" is
    // refused.
    const size_t dash = middle.find('-');
    const std::string scene = middle.substr(0, dash);
    const bool sceneOk = !scene.empty() && std::all_of(scene.begin(), scene.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (dash == std::string::npos) return sceneOk;
    const std::string number = middle.substr(dash + 1);
    return sceneOk && !number.empty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::filesystem::path defaultReplayFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state && std::filesystem::path(state).is_absolute()) {
        return std::filesystem::path(state) / "timberline" / "replays";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "state" / "timberline" / "replays";
    // The user database is asked only when HOME is unset or empty; failing that too, the folder is
    // relative to the working directory.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
        return std::filesystem::path(user->pw_dir) / ".local" / "state" / "timberline" / "replays";
    }
    return "replays";
}

bool writeReplayFile(const std::filesystem::path& path, const replay::Replay& replay, std::string& error) {
    const std::string bytes = replay::encode(replay);
    std::filesystem::path temporary = path;
    // Appends to the file name itself, so "a.tlreplay" becomes "a.tlreplay.tmp" in the same
    // folder. The rename then stays within one directory, and keptName does not take a leftover
    // for a replay.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = fmt::format("cannot write \"{}\": {}", temporary.string(), std::strerror(errno));
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream, which hands its buffered bytes over before the file
    // takes its final name. Until this succeeds, a file already at `path` keeps its old contents.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built first because the remove below overwrites `ec`.
        error = fmt::format("cannot rename \"{}\" to \"{}\": {}", temporary.string(), path.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::filesystem::path keepReplay(const std::filesystem::path& folder, const replay::Replay& replay, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot make the replay folder \"{}\": {}", folder.string(), ec.message());
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // The scene is one of the catalogue's names; anything else would not be a level run.
    std::string scene = replay.scene;
    // A dash in the scene would read as the start of a "-N" in keptName, and the file would then
    // escape the clean-up: "a-b" becomes "a_b".
    std::replace_if(scene.begin(), scene.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; }, '_');
    std::filesystem::path path = folder / fmt::format("{}-{}{}", stamp, scene, kSuffix);
    for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n) {
        path = folder / fmt::format("{}-{}-{}{}", stamp, scene, n, kSuffix);
    }
    // The clean-up comes after the write, so a failed write costs no older replay.
    if (!writeReplayFile(path, replay, error)) return {};

    // Names are gathered before anything is removed, so the folder is not changed while it is
    // being walked. The file just written is among them.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && keptName(entry.path().filename().string())) kept.push_back(entry.path());
    }
    if (kept.size() > kKeptReplays) {
        // Oldest first by when each was written: a name freed by an earlier clean-up may come back.
        std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> byAge;
        for (const auto& file : kept) byAge.emplace_back(std::filesystem::last_write_time(file, ec), file);
        std::sort(byAge.begin(), byAge.end());
        // With 23 files i takes 0, 1 and 2, which leaves the newest 20. Adding on the left avoids
        // an unsigned subtraction that could wrap.
        for (size_t i = 0; i + kKeptReplays < byAge.size(); ++i) {
            // The new file is passed over even if its write time sorts it among the oldest, as
            // after the clock was set back, so the returned path is not removed here.
            if (byAge[i].second != path) std::filesystem::remove(byAge[i].second, ec);
        }
    }
    return path;
}

}  // namespace tl
