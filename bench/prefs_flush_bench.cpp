// Save commit cost: the preference store's durable end-of-frame flush next to SQLite committing the same key changes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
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
std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < storeSize; ++i) keys.push_back("Animallevel" + std::to_string(i));
    return keys;
}

void PrefsFlush(benchmark::State& state) {
    BenchFolder folder;
    tl::Log log;
    tl::Prefs prefs(log);
    prefs.open(folder.path() / "prefs.json");
    const auto keys = keyNames();
    for (int i = 0; i < storeSize; ++i) prefs.setInt(keys[i], 1000 + i);
    if (!prefs.flush()) {
        state.SkipWithError("first flush failed");
        return;
    }
    int counter = 0;
    for (auto _ : state) {
        ++counter;
        for (int k = 0; k < changedPerCommit; ++k) prefs.setInt(keys[k * 40], 100000 + counter);
        if (!prefs.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(storeSize) + " keys, " + std::to_string(changedPerCommit) + " changed");
}
BENCHMARK(PrefsFlush)->UseRealTime()->Unit(benchmark::kMicrosecond);

#ifdef TIMBERLINE_HAVE_SQLITE

/// Runs one statement that returns no rows; false on error.
bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void SqliteCommit(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    const std::string file = (folder.path() / "prefs.db").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || !exec(db, "PRAGMA journal_mode=WAL") ||
        !exec(db, "PRAGMA synchronous=FULL") ||
        !exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)")) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);

    const auto keys = keyNames();
    auto set = [&](const std::string& key, int value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        const bool ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
        return ok;
    };
    auto run = [](sqlite3_stmt* statement) {
        const bool ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return ok;
    };

    bool ok = run(begin);
    for (int i = 0; i < storeSize && ok; ++i) ok = set(keys[i], 1000 + i);
    ok = ok && run(commit);
    int counter = 0;
    for (auto _ : state) {
        if (!ok) break;
        ++counter;
        ok = run(begin);
        for (int k = 0; k < changedPerCommit && ok; ++k) ok = set(keys[k * 40], 100000 + counter);
        ok = ok && run(commit);
    }
    if (!ok) state.SkipWithError(sqlite3_errmsg(db));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("WAL, synchronous=FULL, " + std::to_string(changedPerCommit) + " upserts");
    sqlite3_finalize(upsert);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(SqliteCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

#endif

}  // namespace

BENCHMARK_MAIN();
