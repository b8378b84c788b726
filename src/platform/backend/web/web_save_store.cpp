// Whole-file saves in the IndexedDB-backed folder, each commit followed by a copy to the database.
#include "platform/backend/web/web_save_store.hpp"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tl {

namespace {

// The copy runs in the page, where the database is; its outcome is counted for tests and
// a failure is told on the console, since nothing in the game could do better with it.
EM_JS(void, tl_persist_save_folder, (), {
    if (typeof IDBFS === 'undefined') return;
    if (Module.tlSaveCopying) {
        Module.tlSaveCopyAgain = true;
        return;
    }
    Module.tlSaveCopying = true;
    FS.syncfs(false, function copied(error) {
        if (error) {
            console.error('timberline: could not copy the saves to IndexedDB: ' + error);
            Module.tlSaveCopyFailures = (Module.tlSaveCopyFailures || 0) + 1;
        } else {
            Module.tlSaveCopies = (Module.tlSaveCopies || 0) + 1;
        }
        if (Module.tlSaveCopyAgain) {
            Module.tlSaveCopyAgain = false;
            FS.syncfs(false, copied);
        } else {
            Module.tlSaveCopying = false;
        }
    });
});

IoStatus writeWhole(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return IoStatus::failed("mkdir " + path.parent_path().string(), error.value());
    const std::filesystem::path temp = path.string() + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return IoStatus::failed("open " + temp.string(), errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) return IoStatus::failed("write " + temp.string(), writeError);
    std::filesystem::rename(temp, path, error);
    if (error) return IoStatus::failed("rename " + temp.string() + " " + path.string(), error.value());
    return {};
}

class WebSaveFile final : public SaveFile {
public:
    explicit WebSaveFile(std::filesystem::path path) : path_(std::move(path)) {}
    IoStatus replace(std::string_view bytes) override {
        IoStatus status = writeWhole(path_, bytes);
        if (status.ok()) persistSaveFolder();
        return status;
    }

private:
    std::filesystem::path path_;
};

}  // namespace

void persistSaveFolder() { tl_persist_save_folder(); }

MoveAsideResult WebSaveStore::moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) {
    MoveAsideResult result = files_.moveAside(path, unixSeconds);
    if (result.status.ok()) persistSaveFolder();
    return result;
}

std::unique_ptr<SaveFile> WebSaveStore::bind(const std::filesystem::path& path) {
    return std::make_unique<WebSaveFile>(path);
}

}  // namespace tl
