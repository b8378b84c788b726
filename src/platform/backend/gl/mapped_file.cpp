// Read-only file mappings with mmap.
#include "platform/backend/gl/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tl {

MappedFile::~MappedFile() { close(); }

bool MappedFile::open(const std::filesystem::path& path) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    void* mapped = MAP_FAILED;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping outlives the descriptor.
    ::close(fd);
    if (mapped == MAP_FAILED) return false;
    data_ = static_cast<const unsigned char*>(mapped);
    size_ = static_cast<std::size_t>(info.st_size);
    // Reads jump around the file; reading ahead would only bring in pages nobody asked for.
    ::madvise(mapped, size_, MADV_RANDOM);
    return true;
}

void MappedFile::release() const {
    // Nothing is ever written through the mapping, so dropping its pages loses nothing.
    if (data_) ::madvise(const_cast<unsigned char*>(data_), size_, MADV_DONTNEED);
}

void MappedFile::close() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace tl
