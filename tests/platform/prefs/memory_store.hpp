// A save store in memory for the preference store tests: records every call, can fail or hold back replaces.
#pragma once

#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/prefs/save_store.hpp"

namespace tl::testing {

/// Files in a map, as a browser's storage would hold them. Replaces run on the
/// writer thread, so everything the test reads goes through the lock.
class MemoryStore : public SaveStore {
public:
    ReadResult read(const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        calls_.push_back("read " + path.string());
        ReadResult result;
        const auto found = files_.find(path.string());
        result.outcome = found == files_.end() ? ReadOutcome::missing : ReadOutcome::ok;
        if (found != files_.end()) result.bytes = found->second;
        return result;
    }
    MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) override {
        std::lock_guard lock(mutex_);
        calls_.push_back("moveAside " + path.string());
        MoveAsideResult result;
        if (refuseMoves_) {
            result.status = IoStatus::failed("rename " + path.string(), EACCES);
            return result;
        }
        result.movedTo = path.string() + ".bad-" + std::to_string(unixSeconds);
        files_[result.movedTo.string()] = files_[path.string()];
        files_.erase(path.string());
        return result;
    }
    std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        calls_.push_back("bind " + path.string());
        return std::make_unique<File>(*this, path.string());
    }

    /// Every replace fails with `error` (0: they succeed again).
    void failWrites(int error = ENOSPC) {
        std::lock_guard lock(mutex_);
        failWith_ = error;
    }
    /// Every move aside fails, as in a folder the game may not change.
    void refuseMoves() {
        std::lock_guard lock(mutex_);
        refuseMoves_ = true;
    }
    /// Replaces wait in the writer until release(); the test can watch the game thread go on meanwhile.
    void holdReplaces() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        changed_.notify_all();
    }
    /// Blocks until a replace is waiting for release().
    void waitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_ > 0; });
    }

    void put(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(bytes);
    }
    std::string file(const std::string& name) const {
        std::lock_guard lock(mutex_);
        const auto found = files_.find(name);
        return found == files_.end() ? std::string() : found->second;
    }
    bool has(const std::string& name) const {
        std::lock_guard lock(mutex_);
        return files_.count(name) > 0;
    }
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    /// The contents of each replace, successful or not, in the order they came.
    std::vector<std::string> replaced() const {
        std::lock_guard lock(mutex_);
        return replaced_;
    }
    int tidies() const {
        std::lock_guard lock(mutex_);
        return tidies_;
    }

private:
    class File : public SaveFile {
    public:
        File(MemoryStore& store, std::string name) : store_(store), name_(std::move(name)) {}
        IoStatus replace(std::string_view bytes) override {
            std::unique_lock lock(store_.mutex_);
            store_.calls_.push_back("replace " + name_);
            store_.replaced_.emplace_back(bytes);
            ++store_.held_;
            store_.changed_.notify_all();
            store_.changed_.wait(lock, [this] { return !store_.holding_; });
            --store_.held_;
            if (store_.failWith_ != 0) return IoStatus::failed("put " + name_, store_.failWith_);
            store_.files_[name_] = std::string(bytes);
            return {};
        }
        IoStatus tidy() override {
            std::lock_guard lock(store_.mutex_);
            ++store_.tidies_;
            return {};
        }

    private:
        MemoryStore& store_;
        std::string name_;
    };

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> calls_;
    std::vector<std::string> replaced_;
    int failWith_ = 0;
    bool refuseMoves_ = false;
    bool holding_ = false;
    int held_ = 0;
    int tidies_ = 0;
};

}  // namespace tl::testing
