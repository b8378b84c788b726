// Save commit cost: the preference store's writer-thread commit and the game thread's hand-over, next to SQLite committing the same key changes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/prefs/prefs.hpp"

#ifdef TIMBERLINE_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

constexpr int storeSize = 120;
constexpr int changedPerCommit = 3;
using Clock = std::chrono::steady_clock;

/// A fresh folder under /tmp (the same file system for both sides), removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = "/tmp/tl-prefs-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Key names shaped like the game's ("Staglevel1", "Earnings"...).
const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made;
        for (int i = 0; i < storeSize; ++i) made.push_back("Animallevel" + std::to_string(i));
        return made;
    }();
    return keys;
}

/// The game's store on a real file, filled and saved once, as after a few minutes of play.
class PrefsSide {
public:
    PrefsSide() : prefs_(log_) {
        prefs_.open(folder_.path() / "prefs.json");
        for (int i = 0; i < storeSize; ++i) prefs_.setInt(keyNames()[i], 1000 + i);
        ok_ = prefs_.flush();
    }
    bool ok() const { return ok_; }
    tl::Prefs& prefs() { return prefs_; }
    void change(int counter) {
        for (int k = 0; k < changedPerCommit; ++k) prefs_.setInt(keyNames()[k * 40], 100000 + counter);
    }
    /// One commit through the writer; the seconds the writer spent on it.
    double commit(int counter) {
        change(counter);
        prefs_.queueSave();
        ok_ = prefs_.waitForSaves() && ok_;
        return prefs_.saveStats().lastCommitSeconds;
    }

private:
    BenchFolder folder_;
    tl::Log log_;
    tl::Prefs prefs_;
    bool ok_ = false;
};

/// The commit itself, as the writer thread runs it: the changes applied to
/// its table, the file text encoded, written and flushed.
void PrefsCommit(benchmark::State& state) {
    PrefsSide side;
    int counter = 0;
    for (auto _ : state) state.SetIterationTime(side.commit(++counter));
    if (!side.ok()) state.SkipWithError("a commit failed");
    state.SetLabel(std::to_string(storeSize) + " keys, " + std::to_string(changedPerCommit) + " changed");
}
BENCHMARK(PrefsCommit)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// From the hand-over until the game thread hears the commit is on disk: the
/// commit plus two thread wake-ups. The game never waits for this but on quit.
void PrefsCommitRoundTrip(benchmark::State& state) {
    PrefsSide side;
    int counter = 0;
    for (auto _ : state) side.commit(++counter);
    if (!side.ok()) state.SkipWithError("a commit failed");
}
BENCHMARK(PrefsCommitRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The game thread's share: the end-of-frame hand-over. As in the game, the
/// writer has finished the last commit and sleeps, so each hand-over also
/// wakes it; the wait for the commit is outside the timing.
void PrefsHandOver(benchmark::State& state) {
    PrefsSide side;
    std::vector<double> times;
    times.reserve(1 << 16);
    int counter = 0;
    for (auto _ : state) {
        side.change(++counter);
        const Clock::time_point started = Clock::now();
        side.prefs().queueSave();
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity()) times.push_back(seconds);
        // The next frame comes once this commit is done and the writer is idle again.
        side.prefs().waitForSaves();
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
        state.counters["max_us"] = times.back() * 1e6;
    }
}
// A fixed count: the timed part is so short that a time target would mean millions of commits.
BENCHMARK(PrefsHandOver)->UseManualTime()->Iterations(4000)->Unit(benchmark::kMicrosecond);

/// The floor under any commit that must survive a power cut: one page written
/// past the page cache into a file whose blocks exist, and one fdatasync.
class FloorSide {
public:
    FloorSide() {
        const std::string path = (folder_.path() / "floor").string();
        const std::vector<char> zeros(32768, 0);
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
        const bool made = fd >= 0 &&
                          ::pwrite(fd, zeros.data(), zeros.size(), 0) == static_cast<ssize_t>(zeros.size()) &&
                          ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        fd_ = made ? ::open(path.c_str(), O_RDWR | O_DIRECT) : -1;
        if (fd_ < 0) fd_ = made ? ::open(path.c_str(), O_RDWR) : -1;
        if (fd_ >= 0 && ::posix_memalign(&page_, 4096, 4096) == 0) {
            std::memset(page_, 'x', 4096);
            ok_ = true;
        }
    }
    ~FloorSide() {
        if (fd_ >= 0) ::close(fd_);
        std::free(page_);
    }
    FloorSide(const FloorSide&) = delete;
    FloorSide& operator=(const FloorSide&) = delete;

    bool ok() const { return ok_; }
    /// One write and its flush; the seconds of the write alone go to `writeSeconds`.
    double commit(int counter, double& writeSeconds) {
        if (!ok_) return 0.0;
        const Clock::time_point started = Clock::now();
        ok_ = ::pwrite(fd_, page_, 4096, (counter % 2) * 16384) == 4096;
        // Only a clock read between the two: the floor is the same write and flush, seen in two halves.
        const Clock::time_point sent = Clock::now();
        ok_ = ::fdatasync(fd_) == 0 && ok_;
        const Clock::time_point written = Clock::now();
        writeSeconds += std::chrono::duration<double>(sent - started).count();
        return std::chrono::duration<double>(written - started).count();
    }

private:
    BenchFolder folder_;
    int fd_ = -1;
    void* page_ = nullptr;
    bool ok_ = false;
};

/// The prefs commit in turns with the floor itself: what the commit's own work
/// (applying the changes, encoding, the checksum) adds to the disk's two trips.
void SaveCommitOverFloor(benchmark::State& state) {
    PrefsSide prefs;
    FloorSide floor;
    if (!floor.ok()) {
        state.SkipWithError("cannot make the floor file");
        return;
    }
    double prefsSeconds = 0.0;
    double floorSeconds = 0.0;
    double writeSeconds = 0.0;
    int counter = 0;
    for (auto _ : state) {
        ++counter;
        const double ours = prefs.commit(counter);
        floorSeconds += floor.commit(counter, writeSeconds);
        prefsSeconds += ours;
        state.SetIterationTime(ours);
    }
    if (!prefs.ok() || !floor.ok()) state.SkipWithError("a write failed");
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["prefs_us"] = prefsSeconds / n * 1e6;
    state.counters["floor_us"] = floorSeconds / n * 1e6;
    state.counters["ratio"] = floorSeconds > 0.0 ? prefsSeconds / floorSeconds : 0.0;
}
BENCHMARK(SaveCommitOverFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);

#ifdef TIMBERLINE_HAVE_SQLITE

/// Runs one statement that returns no rows; false on error.
bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// The peer: a table of the same keys in SQLite with WAL and synchronous=FULL, committing the same upserts.
class SqliteSide {
public:
    SqliteSide() {
        const std::string file = (folder_.path() / "prefs.db").string();
        ok_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK && exec(db_, "PRAGMA journal_mode=WAL") &&
              exec(db_, "PRAGMA synchronous=FULL") &&
              exec(db_, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        if (!ok_) return;
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "BEGIN", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
        ok_ = run(begin_);
        for (int i = 0; i < storeSize && ok_; ++i) ok_ = set(keyNames()[i], 1000 + i);
        ok_ = ok_ && run(commit_);
    }
    ~SqliteSide() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        sqlite3_close(db_);
    }
    SqliteSide(const SqliteSide&) = delete;
    SqliteSide& operator=(const SqliteSide&) = delete;

    bool ok() const { return ok_; }
    const char* error() const { return sqlite3_errmsg(db_); }
    void commit(int counter) {
        if (!ok_) return;
        ok_ = run(begin_);
        for (int k = 0; k < changedPerCommit && ok_; ++k) ok_ = set(keyNames()[k * 40], 100000 + counter);
        ok_ = ok_ && run(commit_);
    }

private:
    bool set(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }
    static bool run(sqlite3_stmt* statement) {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    }

    BenchFolder folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool ok_ = false;
};

void SqliteCommit(benchmark::State& state) {
    SqliteSide side;
    int counter = 0;
    for (auto _ : state) side.commit(++counter);
    if (!side.ok()) state.SkipWithError(side.error());
    state.SetLabel("WAL, synchronous=FULL, " + std::to_string(changedPerCommit) + " upserts");
}
BENCHMARK(SqliteCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// Both sides in turns, commit by commit, so a busy machine slows both alike;
/// the ratio printed at the end comes from here.
void SaveCommitSideBySide(benchmark::State& state) {
    PrefsSide prefs;
    SqliteSide sqlite;
    double prefsSeconds = 0.0;
    double sqliteSeconds = 0.0;
    int counter = 0;
    for (auto _ : state) {
        ++counter;
        const double ours = prefs.commit(counter);
        const Clock::time_point started = Clock::now();
        sqlite.commit(counter);
        const double theirs = std::chrono::duration<double>(Clock::now() - started).count();
        prefsSeconds += ours;
        sqliteSeconds += theirs;
        state.SetIterationTime(ours);
    }
    if (!prefs.ok() || !sqlite.ok()) state.SkipWithError("a commit failed");
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["prefs_us"] = prefsSeconds / n * 1e6;
    state.counters["sqlite_us"] = sqliteSeconds / n * 1e6;
    state.counters["ratio"] = sqliteSeconds > 0.0 ? prefsSeconds / sqliteSeconds : 0.0;
}
BENCHMARK(SaveCommitSideBySide)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The floor in turns with SQLite, as the commit above. Each of its two halves
/// is one trip to the device and back, and on a disk without forced-unit-access
/// writes a commit that must survive a power cut needs both.
void FlushFloorSideBySide(benchmark::State& state) {
    FloorSide floor;
    SqliteSide sqlite;
    if (!floor.ok()) {
        state.SkipWithError("cannot make the floor file");
        return;
    }
    double floorSeconds = 0.0;
    double writeSeconds = 0.0;
    double sqliteSeconds = 0.0;
    int counter = 0;
    for (auto _ : state) {
        ++counter;
        const double ours = floor.commit(counter, writeSeconds);
        const Clock::time_point started = Clock::now();
        sqlite.commit(counter);
        floorSeconds += ours;
        sqliteSeconds += std::chrono::duration<double>(Clock::now() - started).count();
        state.SetIterationTime(ours);
    }
    if (!floor.ok() || !sqlite.ok()) state.SkipWithError("a write failed");
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["floor_us"] = floorSeconds / n * 1e6;
    state.counters["write_us"] = writeSeconds / n * 1e6;
    state.counters["flush_us"] = (floorSeconds - writeSeconds) / n * 1e6;
    state.counters["sqlite_us"] = sqliteSeconds / n * 1e6;
    state.counters["ratio"] = sqliteSeconds > 0.0 ? floorSeconds / sqliteSeconds : 0.0;
}
BENCHMARK(FlushFloorSideBySide)->UseManualTime()->Unit(benchmark::kMicrosecond);

#endif


/// Keeps what the summary needs from the runs while the console shows them as usual.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Run> runs;
    void ReportRuns(const std::vector<Run>& report) override {
        for (const Run& run : report) runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(report);
    }
};

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : static_cast<double>(found->second);
}

void printSummary(const SummaryReporter& reporter) {
    constexpr double commitTarget = 0.7;
    constexpr double handOverTarget = 20.0;
    // The console reporter ends its last line with a colour reset; start the summary on a clean line.
    std::fflush(stdout);
    std::printf("\n");
    for (const auto& [name, run] : reporter.runs) {
        if (name.rfind("SaveCommitSideBySide", 0) == 0 && !run.error_occurred) {
            const double ratio = counter(run, "ratio");
            std::printf("save commit: prefs %.1f us, SQLite WAL synchronous=FULL %.1f us, ratio %.2f (target <= %.2f): %s\n",
                        counter(run, "prefs_us"), counter(run, "sqlite_us"), ratio, commitTarget,
                        ratio <= commitTarget ? "met" : "not met");
        }
        if (name.rfind("FlushFloorSideBySide", 0) == 0 && !run.error_occurred) {
            std::printf("device floor: one 4 KB write + fdatasync %.1f us (write %.1f + flush %.1f), SQLite %.1f us, "
                        "ratio %.2f (what a commit costs before any work of its own)\n",
                        counter(run, "floor_us"), counter(run, "write_us"), counter(run, "flush_us"),
                        counter(run, "sqlite_us"), counter(run, "ratio"));
        }
        if (name.rfind("SaveCommitOverFloor", 0) == 0 && !run.error_occurred) {
            std::printf("save commit over the floor, in turns: prefs %.1f us, floor %.1f us, ratio %.2f\n",
                        counter(run, "prefs_us"), counter(run, "floor_us"), counter(run, "ratio"));
        }
        if (name.rfind("PrefsHandOver", 0) == 0 && !run.error_occurred) {
            const double p99 = counter(run, "p99_us");
            std::printf("game thread share: hand-over %.2f us mean, %.2f us p99, %.1f us max (target <= %.0f us): %s\n",
                        run.GetAdjustedRealTime(), p99, counter(run, "max_us"), handOverTarget,
                        p99 <= handOverTarget ? "met" : "not met");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
