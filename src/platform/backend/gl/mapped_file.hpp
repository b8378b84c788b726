// A whole file mapped read-only into memory: pages come in as they are read and can be let go again.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tl {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    /// Maps the regular file at `path`; false (nothing mapped) when it cannot be
    /// opened, is not a regular file, or is empty.
    bool open(const std::filesystem::path& path);
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    /// Drops the pages read so far from this process's memory; reading them
    /// again brings them back from the file (the system keeps them cached).
    void release() const;

private:
    void close();

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tl
