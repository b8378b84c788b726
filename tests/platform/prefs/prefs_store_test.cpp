// Preference store over a handed-in save store: every read, write and move-aside goes through it, none to the disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/prefs/prefs.hpp"

namespace tl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Files in a map, as a browser's storage would hold them; a flag makes every replace fail.
class MemoryStore : public SaveStore {
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> calls;
    bool failWrites = false;

    ReadResult read(const std::filesystem::path& path) override {
        calls.push_back("read " + path.string());
        ReadResult result;
        const auto found = files.find(path.string());
        result.outcome = found == files.end() ? ReadOutcome::missing : ReadOutcome::ok;
        if (found != files.end()) result.bytes = found->second;
        return result;
    }
    MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) override {
        calls.push_back("moveAside " + path.string());
        MoveAsideResult result;
        result.movedTo = path.string() + ".bad-" + std::to_string(unixSeconds);
        files[result.movedTo.string()] = files[path.string()];
        files.erase(path.string());
        return result;
    }
    std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) override {
        calls.push_back("bind " + path.string());
        return std::make_unique<File>(*this, path.string());
    }

private:
    class File : public SaveFile {
    public:
        File(MemoryStore& store, std::string name) : store_(store), name_(std::move(name)) {}
        IoStatus replace(std::string_view bytes) override {
            store_.calls.push_back("replace " + name_);
            if (store_.failWrites) return IoStatus::failed("put " + name_, ENOSPC);
            store_.files[name_] = std::string(bytes);
            return {};
        }

    private:
        MemoryStore& store_;
        std::string name_;
    };
};

class PrefsStoreTest : public ::testing::Test {
protected:
    Log log;
    MemoryStore store;
};

TEST_F(PrefsStoreTest, SavesAndReloadsThroughTheStore) {
    Prefs prefs(log, store);
    prefs.open("saves/prefs.json");
    prefs.setInt("Earnings", 1200);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(store.files["saves/prefs.json"], "{\n  \"Earnings\": 1200\n}\n");

    Prefs reloaded(log, store);
    reloaded.open("saves/prefs.json");
    EXPECT_EQ(reloaded.getInt("Earnings"), 1200);
    EXPECT_THAT(store.calls, ElementsAre("read saves/prefs.json", "bind saves/prefs.json",
                                         "replace saves/prefs.json", "read saves/prefs.json",
                                         "bind saves/prefs.json"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsStoreTest, ADamagedFileIsMovedAsideByTheStoreAndAGoodOnePutBack) {
    store.files["prefs.json"] = "{ not json";
    Prefs prefs(log, store);
    prefs.open("prefs.json");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("moved it to prefs.json.bad-"));
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(store.files["prefs.json"], "{}\n");
    EXPECT_EQ(store.calls[1], "moveAside prefs.json");
}

TEST_F(PrefsStoreTest, AFailedReplaceKeepsTheValuesAndNamesTheStoresReason) {
    store.failWrites = true;
    Prefs prefs(log, store);
    prefs.open("prefs.json");
    prefs.setInt("Coins", 5);
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("Coins"), 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("put prefs.json"));
}

TEST_F(PrefsStoreTest, AStoreHandedInBeforeOpenIsTheOneUsed) {
    Prefs prefs(log);
    prefs.setStore(store);
    prefs.open("elsewhere.json");
    prefs.setInt("Level", 2);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(store.files.count("elsewhere.json"), 1u);
}

}  // namespace
}  // namespace tl::testing
