// The preference store: memory table, loading with recovery from bad files, and saves handed to a writer thread.
#include "platform/prefs/prefs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/prefs/home_folder.hpp"
#include "platform/prefs/prefs_codec.hpp"

namespace tl {

std::int64_t unixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // getpwuid_r() puts the strings of the entry into this buffer, so pw_dir points into it and is
    // good only while the buffer lives.
    std::vector<char> buffer(16 * 1024);
    passwd entry {};
    passwd* found = nullptr;
    // A return of 0 with a null result means the user has no entry, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        // The conversion to a path copies the text before the buffer goes away.
        return found->pw_dir;
    }
    return {};
}

namespace {

constexpr const char* keptInMemory = "started from defaults, and this run will not save over it";

/// A size in the units a player reads: "512 bytes", "3.5 KB", "100.0 GB".
std::string sizeInWords(std::uint64_t bytes) {
    constexpr const char* units[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    double size = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    // The first division has already been done, so unit 0 is KB: 3584 bytes gives 3.5 and stays
    // there, while 3145728 bytes starts at 3072.0 and becomes 3.0 MB. The loop stops at the last
    // unit, so larger sizes only show a bigger number of TB.
    while (size >= 1024.0 && unit + 1 < std::size(units)) {
        size /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

/// "\"a\", \"b\" and 3 others" from the first few of a list.
template <class T, class Name>
std::string listInWords(const FirstFew<T>& list, Name name) {
    std::string text;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // The word "and" joins the last item only when the list is complete. With 3 items held out
        // of 5 the items are joined by commas, and the line after the loop adds "and 2 others".
        if (i > 0) text += i + 1 == list.items.size() && list.count == list.items.size() ? " and " : ", ";
        text += name(list.items[i]);
    }
    if (list.count > list.items.size()) text += " and " + std::to_string(list.count - list.items.size()) + " others";
    return text;
}

/// What a start-up kept after dropping values.
std::string keptInWords(std::size_t count) {
    if (count == 0) return "started from defaults";
    return count == 1 ? "kept the one other key" : "kept the " + std::to_string(count) + " other keys";
}

}  // namespace

Prefs::Prefs(Log& log) : Prefs(log, defaultSaveStore()) {}

Prefs::Prefs(Log& log, SaveStore& store) : log_(log), store_(&store) {}

Prefs::~Prefs() = default;

void Prefs::open(const std::filesystem::path& path) {
    // The old writer goes before the file is read: its destruction finishes the saves already
    // handed over, so opening the same path again reads them back. Changes not yet handed over are
    // discarded below.
    writer_.reset();
    file_.reset();
    values_.clear();
    changes_.clear();
    writerHasTable_ = false;
    unsent_ = false;
    path_ = store_->resolve(path);

    ReadResult read = store_->read(path_);
    // Bytes over the limit take the same path as a store that reports tooLarge itself; the size is
    // filled in because the warning prints it.
    if (read.outcome == ReadOutcome::ok && read.bytes.size() > kMaxSaveBytes) {
        read.outcome = ReadOutcome::tooLarge;
        read.size = read.bytes.size();
    }
    switch (read.outcome) {
        case ReadOutcome::missing:
            file_ = store_->bind(path_);
            return;
        // file_ stays null here, so bound() is false and no later save can write over the unread
        // file.
        case ReadOutcome::failed:
            log_.warning("cannot read preferences file " + path_.string() + " (" + read.status.message() + "); " +
                         keptInMemory);
            return;
        case ReadOutcome::tooLarge:
            // After a successful move nothing stands at the path, so unsent_ makes the next
            // queueSave() write a file even if no value changes.
            if (moveAside("is too large to be a save (" + sizeInWords(read.size) + "; a save is at most " +
                              sizeInWords(kMaxSaveBytes) + ")",
                          "started from defaults")) {
                unsent_ = true;
            }
            return;
        case ReadOutcome::ok:
            load(read);
            return;
    }
}

void Prefs::load(const ReadResult& read) {
    DecodedPrefs decoded = decodePrefs(read.bytes);
    if (!decoded.ok) {
        // The file is gone from its place; the next save puts a good one back.
        if (moveAside("is damaged (" + decoded.problem + ")", "started from defaults")) unsent_ = true;
        return;
    }
    // The values must be in place before moveAside() below, whose message counts them when the
    // move fails.
    values_ = std::move(decoded.values);
    if (!decoded.duplicates.empty()) {
        const bool one = decoded.duplicates.count == 1;
        log_.warning("preferences file " + path_.string() + " names " +
                     listInWords(decoded.duplicates, [](const std::string& key) { return quotedKeyForMessage(key); }) +
                     " more than once; kept the last value" + (one ? "" : " of each"));
    }
    if (decoded.dropped.empty()) {
        file_ = store_->bind(path_);
        // This starts the writer, which takes file_, so it has to follow bind(). writerHasTable_
        // stays false, and the first hand-over still sends the whole table.
        if (read.plainFileBehind) writer().requestTidy();
        return;
    }
    const std::size_t dropped = decoded.dropped.count;
    // For a single key "coins" holding 1.5 this reads: holds a value the game cannot keep,
    // dropped: "coins" (1.5 is a fraction).
    const std::string what =
        "holds " + std::string(dropped == 1 ? "a value" : std::to_string(dropped) + " values") +
        " the game cannot keep, dropped: " + listInWords(decoded.dropped, [](const DroppedKey& d) {
            return quotedKeyForMessage(d.key) + " (" + d.reason + ")";
        });
    // The file still holds the dropped values; the backup keeps them, the next save writes the kept keys.
    if (moveAside(what, keptInWords(values_.size()))) unsent_ = true;
}

// Binding happens only once the bad file is out of the way. On failure file_ stays null and the
// store keeps to memory, which is why callers set unsent_ only on true.
bool Prefs::moveAside(const std::string& problem, const std::string& keptWhat) {
    const MoveAsideResult moved = store_->moveAside(path_, unixSecondsNow());
    if (!moved.status.ok()) {
        const std::string kept = values_.empty() ? std::string(keptInMemory)
                                                 : keptInWords(values_.size()) +
                                                       " in memory, and this run will not save over it";
        log_.warning("preferences file " + path_.string() + " " + problem + " and could not be moved aside (" +
                     moved.status.message() + "); " + kept);
        return false;
    }
    log_.warning("preferences file " + path_.string() + " " + problem + "; moved it to " + moved.movedTo.string() +
                 " and " + keptWhat);
    file_ = store_->bind(path_);
    return true;
}

int Prefs::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void Prefs::setInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        // A missing key already reads as 0, so storing it would change nothing. An existing key
        // set to 0 keeps its entry.
        if (value == 0) return;
        values_.emplace(std::string(key), value);
    } else {
        if (found->second == value) return;
        found->second = value;
    }
    if (scratch_) return;
    // Until the writer has the whole table, the first hand-over copies values_ and a list of
    // changes would be redundant.
    if (writerHasTable_) changes_.emplace_back(std::string(key), value);
    unsent_ = true;
}

bool Prefs::dirty() const { return unsent_ || (writer_ && !writer_->allCommitted()); }

SaveWriter& Prefs::writer() {
    // Moving file_ out leaves it null, and bound() then holds through writer_. Callers make sure a
    // file is bound first.
    if (!writer_) writer_ = std::make_unique<SaveWriter>(std::move(file_), path_.string(), timing_);
    return *writer_;
}

// The first batch carries a copy of the whole table, later ones only the changes since the
// previous batch.
void Prefs::handOver() {
    SaveBatch batch;
    if (!writerHasTable_) {
        batch.wholeTable = true;
        batch.table = values_;
        writerHasTable_ = true;
    } else {
        batch.changes = std::move(changes_);
    }
    // A moved-from vector has an unspecified content, so it is emptied explicitly before reuse.
    changes_.clear();
    unsent_ = false;
    writer().handOver(std::move(batch));
}

void Prefs::reportSaveMessages() {
    if (!writer_) return;
    for (LogLine& line : writer_->takeMessages()) log_.write(line.level, line.text);
}

void Prefs::beginScratch(const std::map<std::string, int>& values) {
    if (!scratch_) {
        // The hand-over must come before values_ is moved out, since it may copy the whole table.
        // A second call skips this block, so the real values are not replaced by the earlier
        // scratch copy.
        queueSave();
        scratch_ = std::make_unique<PrefsValues>(std::move(values_));
    }
    values_ = PrefsValues{};
    for (const auto& [key, value] : values) {
        // Zeros are left out as in setInt(), since a missing key reads as 0.
        if (value != 0) values_.emplace(key, value);
    }
}

void Prefs::endScratch() {
    if (!scratch_) return;
    values_ = std::move(*scratch_);
    scratch_.reset();
}

void Prefs::queueSave() {
    if (writer_ && writer_->hasMessages()) reportSaveMessages();
    // When nothing is bound, unsent_ stays set and dirty() keeps returning true.
    if (unsent_ && bound()) handOver();
}

bool Prefs::waitForSaves() {
    // The real values were handed over when the scratch copy began; the copy is never saved.
    if (scratch_) return true;
    if (!bound()) return !dirty();
    if (unsent_) {
        handOver();
    } else if (writer_ && writer_->lastCommitFailed()) {
        writer_->handOver({});  // the same table again
    }
    // No writer at this point means nothing was ever handed over, which counts as success.
    // Messages are collected after the wait so that a failure during it is logged too.
    const bool ok = !writer_ || writer_->waitForCommits();
    reportSaveMessages();
    return ok;
}

bool Prefs::flush() {
    const bool ok = waitForSaves();
    if (ok && writer_) {
        // Runs only after a successful commit, and its outcome does not alter the returned result;
        // the second report logs whatever it added.
        writer_->tidyNow();
        reportSaveMessages();
    }
    return ok;
}

SaveStats Prefs::saveStats() const { return writer_ ? writer_->stats() : SaveStats{}; }

std::vector<std::pair<std::string_view, int>> Prefs::sortedEntries() const {
    // The views point at the keys inside values_, so sorting moves only views and numbers.
    std::vector<std::pair<std::string_view, int>> entries(values_.begin(), values_.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

std::map<std::string, int> Prefs::snapshot() const { return {values_.begin(), values_.end()}; }

std::filesystem::path Prefs::defaultPath() {
    std::filesystem::path dataHome;
    // A relative value such as "data" fails the leading slash test and falls through to the home
    // folder.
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
