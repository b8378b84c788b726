// The two-slot commit journal: slot layout, scanning for the newest complete commit, in-place commits and growth.
#include "platform/backend/posix/commit_journal.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/backend/posix/save_checksum.hpp"

namespace tl {
namespace {

// Slot header, little-endian 64-bit fields:
//   0 magic   8 sequence   16 slot size   24 payload size   32 base size (~0: no plain file)
//  40 base checksum   48 reserved   56 checksum of bytes 0..55 and the payload
constexpr char kMagic[8] = {'T', 'L', 'S', 'A', 'V', 'E', '1', '\n'};
constexpr std::size_t kHeaderSize = 64;
// The checksum field at bytes 56 to 63 is left out of its own sum, so it can be filled in last and
// compared on reading.
constexpr std::size_t kChecksummed = 56;
constexpr std::uint64_t kNoPlainFile = ~std::uint64_t{0};
constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kSmallestSlot = 4 * kPage;
/// Room for the largest save twice over, rounded up to a power of two.
constexpr std::uint64_t kLargestSlot = 4 * 1024 * 1024;
// slotSizeFor() stops doubling at kLargestSlot, so this is what guarantees that even the largest
// allowed save and its header fit the slot it returns.
static_assert(kLargestSlot >= kMaxSaveBytes + kHeaderSize);

// Shifting out one byte at a time fixes the order on disk, whatever the byte order of the
// processor.
void putWord(char* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t getWord(const char* at) {
    std::uint64_t value = 0;
    // The cast to unsigned char comes first: where char is signed, a byte of 0x80 or more would
    // otherwise widen to a negative number and set the higher bits of the word.
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return value;
}

// The header's own sum is fed into the sum over the payload, so one stored word covers both. Bytes
// 0 to 55 of the header must be final before this is called.
std::uint64_t slotChecksum(const char* header, std::string_view payload) {
    return saveChecksum(payload, saveChecksum({header, kChecksummed}));
}

/// A slot big enough for `payload` with as much again to grow into.
std::uint64_t slotSizeFor(std::size_t payload) {
    // For a payload of 10,000 bytes the goal is 2 * 10,064 = 20,128, so 16,384 doubles once to
    // 32,768. Near the upper limit the cap wins and the room to grow shrinks.
    std::uint64_t size = kSmallestSlot;
    while (size < 2 * (payload + kHeaderSize) && size < kLargestSlot) size *= 2;
    return size;
}

bool slotSizeIsValid(std::uint64_t size) {
    // A power of two has a single bit set, so clearing the lowest set bit leaves zero.
    // slotSizeFor() produces no other sizes, and the lower bound already rules out 0.
    return size >= kSmallestSlot && size <= kLargestSlot && (size & (size - 1)) == 0;
}

// Returns 0 once all the bytes are in, otherwise an errno value. A read may deliver less than
// asked, so the loop goes on from where the last one stopped.
int preadAll(int fd, char* into, std::size_t bytes, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(fd, into + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) return EIO;  // shorter than its size said
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

/// The commit in the slot at `offset`, if it is complete.
std::optional<JournalCommit> readSlot(int fd, std::uint64_t offset, std::uint64_t slotSize, int& error) {
    // An empty result has two meanings, told apart by `error`: 0 says the slot holds no complete
    // commit, which is normal, and anything else says the slot could not be read.
    char header[kHeaderSize];
    if ((error = preadAll(fd, header, kHeaderSize, offset)) != 0) return std::nullopt;
    // A slot not used since rebuild() is all zeros and stops here. The recorded slot size must
    // also match the one derived from the file's length.
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || getWord(header + 16) != slotSize) return std::nullopt;
    const std::uint64_t payloadSize = getWord(header + 24);
    // The size field is not yet covered by a verified checksum, so it is bounded before memory is
    // taken for it and before a read could run past the slot.
    if (payloadSize > slotSize - kHeaderSize || payloadSize > kMaxSaveBytes) return std::nullopt;
    JournalCommit commit;
    commit.payload.resize(payloadSize);
    if ((error = preadAll(fd, commit.payload.data(), payloadSize, offset + kHeaderSize)) != 0) return std::nullopt;
    // A write that was cut short can leave a good header over a partly old payload; only this
    // comparison notices that.
    if (slotChecksum(header, commit.payload) != getWord(header + 56)) return std::nullopt;
    commit.sequence = getWord(header + 8);
    const std::uint64_t baseSize = getWord(header + 32);
    if (baseSize != kNoPlainFile) commit.base = {true, baseSize, getWord(header + 40)};
    return commit;
}

}  // namespace

PlainFileStamp PlainFileStamp::of(std::string_view bytes) { return {true, bytes.size(), saveChecksum(bytes)}; }

std::filesystem::path journalPathFor(const std::filesystem::path& target) { return target.string() + ".journal"; }

void CommitJournal::FreeAligned::operator()(char* p) const { std::free(p); }

CommitJournal::CommitJournal(std::filesystem::path path)
    : path_(std::move(path)),
      temp_(path_.string() + ".tmp"),
      folder_(path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path()) {}

JournalScan CommitJournal::scan(const std::filesystem::path& path) {
    JournalScan scan;
    // O_NONBLOCK keeps a FIFO at this path from blocking the open, and O_NOFOLLOW makes a symbolic
    // link an error instead of reading its target.
    FileDescriptor fd = openRetrying(AT_FDCWD, path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!fd.valid()) {
        // errno is copied first, because building the message allocates and may change it.
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) scan.status = IoStatus::failed("open " + path.string(), error);
        return scan;
    }
    scan.exists = true;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        const int error = errno;
        scan.status = IoStatus::failed("fstat " + path.string(), error);
        return scan;
    }
    if (!S_ISREG(info.st_mode)) {
        scan.status = IoStatus::refused("read " + path.string(), "it is not a regular file");
        return scan;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // Anything else is a journal whose making was cut short: it holds no commit.
    if (size % 2 != 0 || !slotSizeIsValid(size / 2)) return scan;
    scan.slotSize = size / 2;
    // With commits 6 and 7 in slots 0 and 1 the result is 7. If commit 8 was then torn while going
    // into slot 0, that slot reads as empty and 7 is still found.
    for (std::uint64_t slot = 0; slot < 2; ++slot) {
        int error = 0;
        std::optional<JournalCommit> commit = readSlot(fd.get(), slot * scan.slotSize, scan.slotSize, error);
        if (error != 0) {
            scan.status = IoStatus::failed("read " + path.string(), error);
            // The unreadable slot might hold the newer commit, so the one already found is dropped
            // rather than passed off as the latest.
            scan.top.reset();
            return scan;
        }
        if (commit && (!scan.top || commit->sequence > scan.top->sequence)) scan.top = std::move(commit);
    }
    return scan;
}

// Growing does not keep the old contents, so call this before filling the buffer. `bytes` must be
// a multiple of kPage, as aligned_alloc expects; fillSlot() rounds up for that.
void CommitJournal::reserveBuffer(std::size_t bytes) {
    if (bytes <= bufferSize_) return;
    buffer_.reset(static_cast<char*>(std::aligned_alloc(kPage, bytes)));
    if (!buffer_) throw std::bad_alloc();
    bufferSize_ = bytes;
}

// slotSize_ must already be that of the file being written, since it goes into the header and
// readSlot() rejects a slot where it differs. Returns the number of bytes to write, not the
// payload's size.
std::size_t CommitJournal::fillSlot(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload) {
    // Whole pages, not only the sectors that changed: a commit's cost is the trip to the device and
    // the flush, which a 512-byte write does not shorten (measured), and on a disk of 4 KB sectors
    // a part-sector write makes the device read the rest of the sector first.
    const std::size_t used = kHeaderSize + payload.size();
    // Unbuffered writes need whole blocks: a 10,000-byte payload uses 10,064 bytes and is written
    // as three pages, 12,288. Slots are whole pages too, so the rounding cannot spill into the
    // next slot.
    const std::size_t written = (used + kPage - 1) / kPage * kPage;
    reserveBuffer(written);
    char* header = buffer_.get();
    std::memcpy(header, kMagic, sizeof kMagic);
    putWord(header + 8, sequence);
    putWord(header + 16, slotSize_);
    putWord(header + 24, payload.size());
    putWord(header + 32, base.present ? base.size : kNoPlainFile);
    putWord(header + 40, base.present ? base.checksum : 0);
    putWord(header + 48, 0);
    // This comes after all the other header fields, because the sum covers them.
    putWord(header + 56, slotChecksum(header, payload));
    std::memcpy(header + kHeaderSize, payload.data(), payload.size());
    // The buffer is reused between commits, so without this the tail of an earlier, longer save
    // would go to disk behind this one.
    std::memset(header + used, 0, written - used);
    return written;
}

IoStatus CommitJournal::openExisting(std::uint64_t slotSize) {
    // Past the page cache where the file system allows it: the flush then has
    // no dirty pages to find, only the device's cache to empty.
    fd_ = openRetrying(AT_FDCWD, path_.c_str(), O_RDWR | O_NOFOLLOW | O_DIRECT);
    // Remembered so that writeSlot() can tell an EINVAL caused by the unbuffered mode from any
    // other.
    direct_ = fd_.valid();
    if (!fd_.valid()) fd_ = openRetrying(AT_FDCWD, path_.c_str(), O_RDWR | O_NOFOLLOW);
    if (!fd_.valid()) {
        const int error = errno;
        return IoStatus::failed("open " + path_.string(), error);
    }
    struct stat info {};
    // Slot offsets are computed from slotSize, so a file of another length would get the commit in
    // a place where scan() does not look for it.
    if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) != 2 * slotSize) {
        fd_.close();
        // Someone else's change; the next commit makes the journal anew.
        slotSize_ = 0;
        return IoStatus::refused("open " + path_.string(), "it changed since it was read");
    }
    return {};
}

// The descriptor is dropped because it may belong to an earlier file. A slot size of 0 sends the
// next commit() to rebuild(), since even an empty payload needs 64 bytes.
void CommitJournal::adopt(const JournalScan& scanned) {
    fd_.close();
    slotSize_ = scanned.exists ? scanned.slotSize : 0;
}

// The caller must raise `sequence` by one each time: its lowest bit picks the slot, so repeating a
// number or skipping one would overwrite the newest commit. A 32,768-byte slot takes payloads of
// up to 32,704 bytes in place.
IoStatus CommitJournal::commit(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload) {
    if (kHeaderSize + payload.size() > slotSize_) return rebuild(sequence, base, payload);
    if (!fd_.valid()) {
        if (IoStatus status = openExisting(slotSize_); !status.ok()) return status;
    }
    return writeSlot(sequence, base, payload);
}

IoStatus CommitJournal::writeSlot(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload) {
    const std::size_t written = fillSlot(sequence, base, payload);
    const std::uint64_t offset = (sequence % 2) * slotSize_;
    // The write carries its own flush: one call, and nothing for fdatasync to look for afterwards.
    int error = writeAllAtDurably(fd_.get(), {buffer_.get(), written}, static_cast<long long>(offset));
    if (error == EINVAL && direct_) {
        // The file system refused the unbuffered write after all; go through the page cache from now on.
        fd_ = openRetrying(AT_FDCWD, path_.c_str(), O_RDWR | O_NOFOLLOW);
        direct_ = false;
        if (!fd_.valid()) {
            const int reopen = errno;
            return IoStatus::failed("open " + path_.string(), reopen);
        }
        error = writeAllAtDurably(fd_.get(), {buffer_.get(), written}, static_cast<long long>(offset));
    }
    if (error != 0) return IoStatus::failed("write " + path_.string(), error);
    return {};
}

IoStatus CommitJournal::rebuild(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload) {
    fd_.close();
    slotSize_ = 0;
    IoStatus status;
    FileDescriptor folder = openRetrying(AT_FDCWD, folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (!folder.valid() && errno == ENOENT) {
        status = makeDirectoriesDurably(folder_);
        if (!status.ok()) return status;
        folder = openRetrying(AT_FDCWD, folder_.c_str(), O_RDONLY | O_DIRECTORY);
    }
    if (!folder.valid()) {
        const int error = errno;
        return IoStatus::failed("open " + folder_.string(), error);
    }
    const std::string tempName = temp_.filename().string();
    const std::string name = path_.filename().string();
    if (::unlinkat(folder.get(), tempName.c_str(), 0) != 0 && errno != ENOENT) {
        const int error = errno;
        return IoStatus::failed("unlink " + temp_.string(), error);
    }
    FileDescriptor temp = openRetrying(folder.get(), tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (!temp.valid()) {
        const int error = errno;
        return IoStatus::failed("create " + temp_.string(), error);
    }
    // From here a failure leaves nothing behind.
    const auto fail = [&](const char* call, int error) {
        temp.close();
        ::unlinkat(folder.get(), tempName.c_str(), 0);
        return IoStatus::failed(std::string(call) + " " + temp_.string(), error);
    };
    const std::uint64_t slotSize = slotSizeFor(payload.size());
    slotSize_ = slotSize;
    const std::size_t written = fillSlot(sequence, base, payload);
    slotSize_ = 0;
    // Every block is written once now, zeros included, so later commits find
    // them allocated: no metadata to flush, and no space to find on a full disk.
    const std::vector<char> zeros(64 * 1024, 0);
    for (std::uint64_t at = 0; at < 2 * slotSize; at += zeros.size()) {
        const std::uint64_t length = std::min<std::uint64_t>(zeros.size(), 2 * slotSize - at);
        if (const int error = writeAllAt(temp.get(), {zeros.data(), static_cast<std::size_t>(length)}, static_cast<long long>(at))) {
            return fail("write", error);
        }
    }
    const std::uint64_t offset = (sequence % 2) * slotSize;
    if (const int error = writeAllAt(temp.get(), {buffer_.get(), written}, static_cast<long long>(offset))) {
        return fail("write", error);
    }
    if (const int error = syncRetrying(temp.get(), false)) return fail("fsync", error);
    if (const int error = temp.close()) return fail("close", error);
    if (::renameat(folder.get(), tempName.c_str(), folder.get(), name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), tempName.c_str(), 0);
        return IoStatus::failed("rename " + temp_.string() + " to " + path_.string(), error);
    }
    slotSize_ = slotSize;
    if (const int error = syncRetrying(folder.get(), false)) return IoStatus::failed("fsync " + folder_.string(), error);
    // The commit is on disk; a descriptor that cannot be had now is opened again by the next commit.
    (void)openExisting(slotSize_);
    return {};
}

void CommitJournal::remove() {
    fd_.close();
    ::unlink(path_.c_str());
}

}  // namespace tl
