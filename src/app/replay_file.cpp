// Replay files: "TLREPLAY", format, length, the run (varints, zigzag deltas, runs), FNV-1a checksum.
#include "app/replay_file.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "app/bit_copy.hpp"
#include "platform/settings/settings_values.hpp"

namespace tl::replay {

namespace {

// The bytes open with eight characters of magic, one byte of format at offset 8 and four bytes of
// length at offsets 9 to 12. encode, decode and reseal all find the length through kLengthAt, so a
// longer magic moves it for all three at once.
constexpr std::string_view kMagic = "TLREPLAY";
// Magic, the format's varint (1 byte for years to come) and the length field.
constexpr std::size_t kLengthAt = kMagic.size() + 1;
// 8 + 1 + 4 = 13 bytes. With the 8-byte checksum the smallest length decode accepts is 21, which
// also keeps its subtraction of kChecksumBytes from going below zero.
constexpr std::size_t kHeaderBytes = kLengthAt + 4;
constexpr std::size_t kChecksumBytes = 8;
constexpr std::size_t kMaxSharedTextBytes = 4096;
// Used only on reading: readInput takes keys 0 to 63 and refuses the rest as damage.
constexpr int kKeyCount = 64;  // well above the game's keys; the player checks the real range

// The 64-bit FNV-1a hash: xor first, then multiply, wrapping at 64 bits. The loop variable is
// unsigned so that a byte above 0x7f is not sign-extended into the upper bits, which would change
// the hash on platforms where char is signed.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

// Folds the sign into the lowest bit so that small numbers of either sign stay short as varints:
// 0, -1, 1, -2 become 0, 1, 2, 3. The shift of v by 63 yields all ones for a negative number and
// zero otherwise.
std::uint64_t zigzag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
// The inverse: 3 has its low bit set, so 3 >> 1 = 1 is xored with all ones and gives -2.
std::int64_t unzigzag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

/// A float that is a whole number of modest size, bit for bit (so -0.0 is not).
bool wholeFloat(float value, std::int32_t& whole) {
    // Written as a negated comparison so that NaN is turned away too. Below 2^24 a float holds
    // every whole number exactly, and the cast to 32 bits on the next line is well defined.
    if (!(std::fabs(value) < 16777216.0f)) return false;
    const auto w = static_cast<std::int32_t>(value);
    // Compares bits because -0.0f == 0.0f would pass as equal and lose the sign. A fraction fails
    // here as well: 2.5 is cut to 2, whose bits differ.
    if (bitCopy<std::uint32_t>(static_cast<float>(w)) != bitCopy<std::uint32_t>(value)) return false;
    whole = w;
    return true;
}

/// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF): the texts go
/// into reports and logs, whose JSON takes nothing else.
bool validUtf8(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xc2 && c <= 0xdf) {
            // Lead bytes 0xc0 and 0xc1 are left out of this branch because they could only begin
            // overlong forms, so two-byte sequences need no further check for that below.
            extra = 1;
            point = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            extra = 2;
            point = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a text cut off in the middle of a
        // character is refused before the loop reads past its end.
        if (i + extra >= t.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(t[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            point = (point << 6) | (next & 0x3f);
        }
        // Three bytes must be needed (0x800 and up), and likewise four (0x10000 and up). E0 80 80,
        // for instance, decodes to 0 and is refused as overlong. The 0xf4 lead can still reach
        // past 0x10ffff, hence the upper bound.
        if ((extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000) || point > 0x10ffff ||
            (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

/// Frame lengths that are whole milliseconds, as the frame loop makes a window's frames.
float millisecondsToSeconds(std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / 1000.0); }
// Rounds to the nearest millisecond and accepts it only if converting back gives the very same
// float. 0.017f gives 17 and passes; 1/60 also rounds to 17 but comes back as 0.017f, so it is
// refused and must be stored as bits. `ms` is untouched on false, and on true lies in 0 to 999999.
bool wholeMilliseconds(float seconds, std::int64_t& ms) {
    if (!(seconds >= 0.0f && seconds < 1000.0f)) return false;
    const auto m = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
    if (bitCopy<std::uint32_t>(millisecondsToSeconds(m)) != bitCopy<std::uint32_t>(seconds)) return false;
    ms = m;
    return true;
}

// Appends to one growing string and reports no errors: it writes what it is given. Each form here
// has its counterpart in Reader, and the two must change together.
class Writer {
public:
    void bytes(std::string_view b) { out_.append(b); }
    void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the top bit set on every byte but the last. 300
    // becomes 0xac 0x02: its low seven bits are 0x2c, plus the 0x80 mark, and 300 >> 7 is 2.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    void signedVarint(std::int64_t v) { varint(zigzag(v)); }
    // Lowest byte first by shifting, so the file is the same whatever the byte order of the
    // machine. 0x0102 in four bytes is 02 01 00 00.
    void fixed(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f32(float v) { fixed(bitCopy<std::uint32_t>(v), 4); }
    void f64(double v) { fixed(bitCopy<std::uint64_t>(v), 8); }
    void text(std::string_view t) {
        varint(t.size());
        bytes(t);
    }
    /// A coordinate: a whole pixel as a zigzag delta from the last whole one on its axis, else its bits.
    void coordinate(float v, std::int32_t& lastWhole) {
        // The lowest bit of the varint tells the forms apart: even is a delta, and exactly 1 says
        // four raw bytes follow. Going from 100 to 103 is a delta of 3, zigzag 6, shifted to 12,
        // one byte. The subtraction is done in 64 bits so it cannot overflow.
        std::int32_t whole = 0;
        if (wholeFloat(v, whole)) {
            varint(zigzag(static_cast<std::int64_t>(whole) - lastWhole) << 1);
            lastWhole = whole;
        } else {
            // lastWhole stays as it was, and Reader::coordinate leaves it alone in the same case.
            // If only one side updated it, all later deltas on that axis would be off.
            varint(1);
            f32(v);
        }
    }
    std::string& out() { return out_; }

private:
    std::string out_;
};

/// Reads from a file known to be whole; any fault after that means a damaged or forged file.
class Reader {
public:
    // Holds a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // The error text doubles as the failure flag, so a message passed to fail must not be empty.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Only the first fault is kept, since later ones are mostly its consequences. After it the
    // reads return zeros or lower bounds without moving on, which lets callers read several fields
    // and check once; loops still test failed() to stop early.
    void fail(const std::string& what) {
        if (error_.empty()) error_ = what;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t at() const { return at_; }

    std::uint8_t byte(const char* what) {
        if (failed()) return 0;
        if (at_ >= bytes_.size()) {
            fail(std::string("damaged: the run ends inside ") + what);
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t varint(const char* what) {
        std::uint64_t value = 0;
        // Ten bytes at most, at shifts 0, 7 and so on to 63. The tenth has room for a single bit,
        // so a value above 1 there, including one with the continuation mark, would not fit in 64
        // bits and is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte(what);
            if (failed()) return 0;
            if (shift == 63 && b > 1) break;
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return value;
        }
        fail(std::string("damaged: ") + what + " is not a number");
        return 0;
    }
    /// A varint in [lo, hi]; out of range is a fault naming the field.
    std::uint64_t ranged(const char* what, std::uint64_t lo, std::uint64_t hi) {
        const std::uint64_t v = varint(what);
        if (!failed() && (v < lo || v > hi)) {
            fail(std::string("damaged: ") + what + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) +
                 " to " + std::to_string(hi) + ")");
        }
        // A failed read gives the lower bound, so callers may cast or switch on the result before
        // they look at failed(). In readValue, for example, a failed kind falls into case 0.
        return failed() ? lo : v;
    }
    /// A count of items that each take at least `itemBytes`: never more than the bytes left could hold.
    std::size_t count(const char* what, std::size_t itemBytes, std::size_t hi) {
        // With 10 bytes left and 3 bytes an item the limit is 3, so a few damaged bytes cannot
        // claim millions of items. The bytes left are measured before the count itself is read,
        // which makes the limit slightly generous; reading the items catches the rest. itemBytes
        // must not be zero.
        return static_cast<std::size_t>(ranged(what, 0, std::min<std::uint64_t>(hi, left() / itemBytes)));
    }
    std::int64_t signedVarint(const char* what) { return unzigzag(varint(what)); }
    std::uint64_t fixed(int n, const char* what) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(byte(what)) << (8 * i);
        return v;
    }
    float f32(const char* what) { return bitCopy<float>(static_cast<std::uint32_t>(fixed(4, what))); }
    double f64(const char* what) { return bitCopy<double>(fixed(8, what)); }
    /// Text of at most `maxBytes` with no control characters: it only ever names things or is shown.
    std::string text(const char* what, std::size_t maxBytes) {
        const std::size_t size = static_cast<std::size_t>(varint(what));
        if (failed()) return {};
        if (size > maxBytes) {
            fail(std::string("damaged: ") + what + " is " + std::to_string(size) + " bytes long, more than " +
                 std::to_string(maxBytes));
            return {};
        }
        // Must come before substr, which would quietly return a shorter text instead of failing.
        // It also follows the maxBytes check, so an overlong text is reported as such even when
        // the bytes run out.
        if (size > left()) {
            fail(std::string("damaged: the run ends inside ") + what);
            return {};
        }
        std::string t(bytes_.substr(at_, size));
        at_ += size;
        for (unsigned char c : t) {
            if (c < 0x20 || c == 0x7f) {
                fail(std::string("damaged: ") + what + " holds a control character");
                return {};
            }
        }
        if (!validUtf8(t)) {
            fail(std::string("damaged: ") + what + " is not UTF-8 text");
            return {};
        }
        return t;
    }
    float coordinate(const char* what, std::int32_t& lastWhole) {
        const std::uint64_t v = varint(what);
        if (failed()) return 0.0f;
        // Mirrors Writer::coordinate. 1 means raw bits, any other odd number is something the
        // writer does not produce, and an even one is a delta: 12 >> 1 = 6 unzigzags to 3, so from
        // 100 the position is 103.
        if (v == 1) {
            const float f = f32(what);
            if (!std::isfinite(f) || std::fabs(f) > 1e7f) fail(std::string("damaged: ") + what + " is not a position");
            return f;
        }
        if (v & 1) {
            fail(std::string("damaged: ") + what + " is not a position");
            return 0.0f;
        }
        const std::int64_t whole = static_cast<std::int64_t>(lastWhole) + unzigzag(v >> 1);
        // The same 2^24 bound as in wholeFloat, so the result converts to float exactly and fits
        // lastWhole.
        if (whole <= -16777216 || whole >= 16777216) {
            fail(std::string("damaged: ") + what + " is off any screen");
            return 0.0f;
        }
        lastWhole = static_cast<std::int32_t>(whole);
        return static_cast<float>(whole);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// The variant's index is written as the kind, so the order of the alternatives in Value is part of
// the file format. readValue expects 0 for bool, 1 for int, 2 for double and 3 for text;
// reordering them would make old files read wrongly.
void writeValue(Writer& w, const Value& value) {
    w.byte(static_cast<std::uint8_t>(value.index()));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                w.byte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int>) {
                w.signedVarint(v);
            } else if constexpr (std::is_same_v<T, double>) {
                w.f64(v);
            } else {
                w.text(v);
            }
        },
        value);
}

Value readValue(Reader& r) {
    switch (r.ranged("a shared value's kind", 0, 3)) {
        case 0: {
            const std::uint64_t b = r.ranged("a yes/no value", 0, 1);
            return Value(b == 1);
        }
        case 1: {
            const std::int64_t v = r.signedVarint("a whole shared value");
            // Signed varints carry 64 bits, so the range is checked here. The cast below still
            // runs after a fault, but its result is dropped because decode refuses the whole file.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                r.fail("damaged: a whole shared value does not fit in 32 bits");
            }
            return Value(static_cast<int>(v));
        }
        case 2: {
            const double d = r.f64("a shared number");
            if (!std::isfinite(d)) r.fail("damaged: a shared number is not finite");
            return Value(d);
        }
        // ranged let only 0 to 3 through, so this is kind 3, the text.
        default: return Value(r.text("a shared text", kMaxSharedTextBytes));
    }
}

// Frame lengths come in two forms; the writer takes the shorter. Runs: each a varint of the
// length of the run and how its frame length is stored (see writeRuns). Steps: a two-bit code a
// frame, four to a byte (0 the length of the frame before, 1 a millisecond longer, 2 one shorter,
// 3 the next of the lengths listed after the codes), made for a window's frames, which wander by a
// millisecond round 16.7 ms and so rarely run long.
constexpr std::uint8_t kRuns = 0;
// readFrameTimes checks the form byte against kRuns to kSteps and treats whatever is not kRuns as
// steps. A third form needs both its range and its branch changed.
constexpr std::uint8_t kSteps = 1;

// Bits rather than ==, so that 0.0 and -0.0 stay apart and joined frames give back exactly the
// recorded length.
bool sameBits(float a, float b) { return bitCopy<std::uint32_t>(a) == bitCopy<std::uint32_t>(b); }

/// A length as a whole number of milliseconds (twice the count), else 1 and its bits.
void writeLength(Writer& w, float seconds) {
    // 17 ms is written as 34. The low bit is free to mark raw bits because a doubled count is
    // even.
    std::int64_t ms = 0;
    if (wholeMilliseconds(seconds, ms)) {
        w.varint(static_cast<std::uint64_t>(ms) << 1);
    } else {
        w.varint(1);
        w.f32(seconds);
    }
}

float readLength(Reader& r) {
    const std::uint64_t v = r.varint("a frame length");
    if (r.failed()) return 0.0f;
    // The bits are not judged here. addFrames checks the range once a frame takes the length, and
    // readSteps refuses lengths that no frame takes.
    if (v == 1) return r.f32("a frame length");
    if ((v & 1) || (v >> 1) > 999'999) {
        r.fail("damaged: a frame length is not a time");
        return 0.0f;
    }
    return millisecondsToSeconds(static_cast<std::int64_t>(v >> 1));
}

/// Each run: (count - 1) << 4 and, below it, 0-13 a change of -7 to +6 ms from the run before, 14 a
/// whole number of milliseconds after it, 15 the length's bits after it.
void writeRuns(Writer& w, const std::vector<FrameTimeRun>& runs) {
    // lastMs starts at 0 here and in readRuns, so a first run of 17 ms is too far for the short
    // form and is written out after code 14. A run stored as bits leaves lastMs unchanged on both
    // sides.
    w.varint(runs.size());
    std::int64_t lastMs = 0;
    for (const FrameTimeRun& run : runs) {
        // A run must hold at least one frame: storing count - 1 saves space, but a count of zero
        // would wrap round to a huge one.
        const std::uint64_t countBits = static_cast<std::uint64_t>(run.count - 1) << 4;
        std::int64_t ms = 0;
        // The span is -7 to +6 because zigzag turns these into 13 and 12, just below the codes 14
        // and 15. Three frames of 17 ms after a run of 16 ms give (2 << 4) | 2 = 34, a single
        // byte.
        if (wholeMilliseconds(run.seconds, ms) && ms - lastMs >= -7 && ms - lastMs <= 6) {
            w.varint(countBits | zigzag(ms - lastMs));
            lastMs = ms;
        } else if (wholeMilliseconds(run.seconds, ms)) {
            w.varint(countBits | 14);
            w.varint(static_cast<std::uint64_t>(ms));
            lastMs = ms;
        } else {
            w.varint(countBits | 15);
            w.f32(run.seconds);
        }
    }
}

void writeSteps(Writer& w, const std::vector<FrameTimeRun>& runs, std::uint32_t frames) {
    // The counts of the runs must add up to `frames`: readSteps works out how many code bytes to
    // expect from the frame count alone. Lengths of 17, 17, 18 and 17 ms give the codes 3, 0, 1,
    // 2, with only the first 17 in the list.
    std::vector<std::uint8_t> codes;
    codes.reserve(frames);
    std::vector<float> listed;
    bool first = true;
    float last = 0.0f;
    for (const FrameTimeRun& run : runs) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            std::int64_t lastMs = 0;
            std::int64_t ms = 0;
            const bool whole = !first && wholeMilliseconds(last, lastMs) && wholeMilliseconds(run.seconds, ms);
            // Tested before the millisecond steps, so a repeated length that is not whole
            // milliseconds still costs only two bits.
            if (!first && sameBits(run.seconds, last)) {
                codes.push_back(0);
            } else if (whole && ms == lastMs + 1) {
                codes.push_back(1);
            } else if (whole && ms == lastMs - 1) {
                codes.push_back(2);
            } else {
                codes.push_back(3);
                listed.push_back(run.seconds);
            }
            first = false;
            last = run.seconds;
        }
    }
    // The earliest frame sits in the lowest two bits: codes 3, 0, 1, 2 pack to 3 + 0 + 16 + 128 =
    // 147. Unused places in the last byte stay zero.
    for (std::size_t i = 0; i < codes.size(); i += 4) {
        std::uint8_t packed = 0;
        for (std::size_t j = 0; j < 4 && i + j < codes.size(); ++j) packed |= static_cast<std::uint8_t>(codes[i + j] << (2 * j));
        w.byte(packed);
    }
    w.varint(listed.size());
    for (float seconds : listed) writeLength(w, seconds);
}

void writeFrameTimes(Writer& w, const std::vector<FrameTimeRun>& runs, std::uint32_t frames) {
    // Both forms are written in full and their sizes compared; a tie goes to runs. 600 frames all
    // of 17 ms take 4 bytes as runs (the number of runs, two bytes of head, the length) but 152 as
    // steps.
    Writer asRuns;
    writeRuns(asRuns, runs);
    Writer asSteps;
    writeSteps(asSteps, runs, frames);
    const bool steps = asSteps.out().size() < asRuns.out().size();
    w.byte(steps ? kSteps : kRuns);
    w.bytes(steps ? asSteps.out() : asRuns.out());
}

/// Appends `count` frames of `seconds`, joining a run of the same length: each run is as long as it can be.
bool addFrames(Reader& r, Replay& replay, std::uint64_t& total, std::uint64_t count, float seconds) {
    // Negated so that NaN fails too. Both readers pass every length through here, including a
    // negative one reached by stepping down from 0 ms.
    if (!(seconds >= 0.0f && seconds < 1000.0f)) {
        r.fail("damaged: a frame length is not a time");
        return false;
    }
    // Summed in 64 bits and compared before the casts below. A run's count can be as large as
    // 2^60, which would be cut short in 32 bits and could then look plausible.
    total += count;
    if (total > replay.frames) {
        r.fail("damaged: the frame-time runs hold more frames than the run's " + std::to_string(replay.frames));
        return false;
    }
    if (!replay.frameTimes.empty() && sameBits(replay.frameTimes.back().seconds, seconds)) {
        replay.frameTimes.back().count += static_cast<std::uint32_t>(count);
    } else {
        replay.frameTimes.push_back({static_cast<std::uint32_t>(count), seconds});
    }
    return true;
}

void readRuns(Reader& r, Replay& replay, std::uint64_t& total) {
    // Every run takes at least one byte and holds at least one frame, hence both limits.
    const std::size_t runs = r.count("the number of frame-time runs", 1, replay.frames);
    std::int64_t lastMs = 0;
    for (std::size_t i = 0; i < runs && !r.failed(); ++i) {
        const std::uint64_t head = r.varint("a frame-time run");
        const std::uint64_t count = (head >> 4) + 1;
        const unsigned kind = head & 15;
        float seconds = 0.0f;
        if (kind <= 13) {
            // The head 34 reads back as 34 >> 4 = 2, so three frames, and kind 2, which unzigzags
            // to +1 ms. lastMs may leave the valid range here; addFrames then refuses the length.
            lastMs += unzigzag(kind);
            seconds = millisecondsToSeconds(lastMs);
        } else if (kind == 14) {
            lastMs = static_cast<std::int64_t>(r.ranged("a frame length in milliseconds", 0, 999'999));
            seconds = millisecondsToSeconds(lastMs);
        } else {
            seconds = r.f32("a frame length");
        }
        if (r.failed() || !addFrames(r, replay, total, count, seconds)) break;
    }
}

void readSteps(Reader& r, Replay& replay, std::uint64_t& total) {
    // Four frames to a byte, rounded up: 5 frames need 2 bytes. This is checked against the bytes
    // left before room for the codes is reserved, so a large frame count in a short file reserves
    // nothing.
    const std::size_t bytes = (static_cast<std::size_t>(replay.frames) + 3) / 4;
    if (bytes > r.left()) {
        r.fail("damaged: the run ends inside its frame lengths");
        return;
    }
    std::vector<std::uint8_t> codes;
    codes.reserve(replay.frames);
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::uint8_t packed = r.byte("the frame lengths");
        // Stops at the frame count, so the spare bits of the last byte do not become frames.
        for (std::size_t j = 0; j < 4 && codes.size() < replay.frames; ++j) codes.push_back((packed >> (2 * j)) & 3);
    }
    const std::size_t listed = r.count("the number of listed frame lengths", 1, replay.frames);
    std::vector<float> lengths;
    for (std::size_t i = 0; i < listed && !r.failed(); ++i) lengths.push_back(readLength(r));
    std::size_t next = 0;
    float last = 0.0f;
    for (std::size_t f = 0; f < codes.size() && !r.failed(); ++f) {
        const std::uint8_t code = codes[f];
        std::int64_t lastMs = 0;
        float seconds = last;
        if (code == 3) {
            if (next >= lengths.size()) {
                r.fail("damaged: more frames take a listed length than are listed");
                return;
            }
            seconds = lengths[next++];
        } else if (f == 0) {
            // Codes 0 to 2 refer to the frame before, and the first frame has none, so it must be
            // code 3.
            r.fail("damaged: the first frame's length is not listed");
            return;
        } else if (code != 0) {
            // The writer steps only between whole milliseconds. From 0.017 code 1 gives 0.018 and
            // code 2 gives 0.016, rebuilt through the same conversion as at recording so that the
            // bits match.
            if (!wholeMilliseconds(last, lastMs)) {
                r.fail("damaged: a frame length steps from one that is not whole milliseconds");
                return;
            }
            seconds = millisecondsToSeconds(lastMs + (code == 1 ? 1 : -1));
        }
        if (!addFrames(r, replay, total, 1, seconds)) return;
        last = seconds;
    }
    // Every listed length must be used up; a leftover means that the codes and the list do not
    // belong together.
    if (!r.failed() && next != lengths.size()) r.fail("damaged: frame lengths are listed that no frame takes");
}

void readFrameTimes(Reader& r, Replay& replay) {
    const std::uint64_t form = r.ranged("the form of the frame lengths", kRuns, kSteps);
    std::uint64_t total = 0;
    if (r.failed()) return;
    if (form == kRuns) {
        readRuns(r, replay, total);
    } else {
        readSteps(r, replay, total);
    }
    // addFrames has already stopped a sum that is too large, so what this catches is runs that
    // hold too few frames.
    if (!r.failed() && total != replay.frames) {
        r.fail("damaged: the frame-time runs hold " + std::to_string(total) + " frames, the run " +
               std::to_string(replay.frames));
    }
}

// The kinds that carry a position and a finger. Only these may have their head carried over to the
// next frame; a key or an aim spells its head out.
bool pointerKind(Event::Kind kind) { return kind == Event::Kind::down || kind == Event::Kind::move || kind == Event::Kind::up; }

// Kind in the upper four bits, finger in the lower four. The finger must be 0 to 15, or it would
// spill into the kind.
std::uint8_t headOf(const Event& e) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(e.kind) << 4) | static_cast<unsigned>(e.pointer));
}

// Each frame: a varint of the frames skipped since the last one with input << 4, a bit saying
// its events all have the head (kind and finger) of the event before them, so no head is
// written (a drag: one move of one finger a frame), and the number of events less one (7 and up
// written after it). Each event: its head, then a key, an aim's target or a position.
void writeInput(Writer& w, const std::vector<InputFrame>& frames) {
    w.varint(frames.size());
    // `next` is the earliest frame that could hold input, so frames must be in strictly rising
    // order. lastX and lastY are shared by all fingers, and the reader follows the same single
    // track.
    std::int64_t next = 0;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    std::optional<std::uint8_t> lastHead;
    for (const InputFrame& frame : frames) {
        bool sameHead = lastHead && pointerKind(static_cast<Event::Kind>(*lastHead >> 4));
        for (const Event& e : frame.events) sameHead = sameHead && headOf(e) == *lastHead;
        // A frame listed here must have at least one event; with none, the subtraction would wrap.
        const std::size_t more = frame.events.size() - 1;
        // If the last input was in frame 10 and this is one move of the same finger in frame 12,
        // then `next` is 11, one frame is skipped, and the head is 16 + 8 + 0 = 24. Ten events put
        // 7 in the low bits and 9 - 7 = 2 in a varint after it.
        w.varint((static_cast<std::uint64_t>(frame.index - next) << 4) | (sameHead ? 8u : 0u) | std::min<std::size_t>(more, 7));
        if (more >= 7) w.varint(more - 7);
        next = static_cast<std::int64_t>(frame.index) + 1;
        for (const Event& e : frame.events) {
            if (!sameHead) w.byte(headOf(e));
            lastHead = headOf(e);
            switch (e.kind) {
                case Event::Kind::key: w.varint(static_cast<std::uint64_t>(e.key)); break;
                case Event::Kind::aim: w.text(e.target); break;
                default:
                    w.coordinate(e.x, lastX);
                    w.coordinate(e.y, lastY);
                    break;
            }
        }
    }
}

void readInput(Reader& r, Replay& replay) {
    // Two bytes is a lower bound for a frame: its own head and something for an event.
    const std::size_t frames = r.count("the number of frames with input", 2, replay.frames);
    std::uint64_t next = 0;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    std::optional<std::uint8_t> lastHead;
    for (std::size_t i = 0; i < frames && !r.failed(); ++i) {
        InputFrame frame;
        const std::uint64_t head = r.varint("a frame with input");
        if (r.failed()) break;
        const std::uint64_t index = next + (head >> 4);
        if (index >= replay.frames || (head >> 4) >= replay.frames) {
            r.fail("damaged: input for frame " + std::to_string(index) + " of a run of " +
                   std::to_string(replay.frames) + " frames");
            break;
        }
        frame.index = static_cast<std::uint32_t>(index);
        next = index + 1;
        const bool sameHead = head & 8;
        std::size_t events = (head & 7) + 1;
        // Low bits of 7 mean eight events or more, with the rest in a varint: 8 + 2 gives back the
        // ten of writeInput's case. With fewer than eight no such varint exists, so reading one
        // would shift everything after it.
        if (events == 8) events += r.count("the number of events in a frame", 1, 1u << 20);
        // Also what makes reading *lastHead below valid, since sameHead is only trusted once an
        // earlier event has set it.
        if (sameHead && !(lastHead && pointerKind(static_cast<Event::Kind>(*lastHead >> 4)))) {
            r.fail("damaged: a frame repeats a finger no event has named");
            break;
        }
        for (std::size_t j = 0; j < events && !r.failed(); ++j) {
            Event e;
            const std::uint8_t eventHead = sameHead ? *lastHead : r.byte("an event");
            const unsigned kind = eventHead >> 4;
            // Checked before the cast to Event::Kind. It relies on aim being the last kind, so a
            // kind added after it must move this bound.
            if (kind > static_cast<unsigned>(Event::Kind::aim)) {
                r.fail("damaged: an event of unknown kind " + std::to_string(kind));
                break;
            }
            lastHead = eventHead;
            e.kind = static_cast<Event::Kind>(kind);
            e.pointer = eventHead & 15;
            switch (e.kind) {
                case Event::Kind::key: e.key = static_cast<int>(r.ranged("a key", 0, kKeyCount - 1)); break;
                case Event::Kind::aim: e.target = r.text("an aim's target", kMaxTextBytes); break;
                default:
                    e.x = r.coordinate("an event's x", lastX);
                    e.y = r.coordinate("an event's y", lastY);
                    break;
            }
            if (!pointerKind(e.kind) && e.pointer != 0) r.fail("damaged: a key or aim event names a finger");
            frame.events.push_back(std::move(e));
        }
        replay.input.push_back(std::move(frame));
    }
}

// Only values the settings screen could have set: a forged file cannot steer the view past them.
void readHandling(Reader& r, Handling& handling) {
    const auto within = [](float v, SettingRange range) { return std::isfinite(v) && v >= range.low && v <= range.high; };
    handling.lookSensitivity = r.f32("the look settings");
    if (!r.failed() && !within(handling.lookSensitivity, kSensitivityRange)) {
        r.fail("damaged: the look sensitivity is out of range");
    }
    static_assert(Handling::kZoomSteps == kMaxZoomSteps, "a replay keeps every zoom step the settings can set");
    // One bit for each zoom step that has its own multiplier, and only those multipliers follow,
    // in step order. A byte of 3 means two floats, for steps 0 and 1; a step without its bit keeps
    // what `handling` already held.
    const unsigned setSteps = r.byte("the look settings");
    for (int i = 0; i < Handling::kZoomSteps && !r.failed(); ++i) {
        if ((setSteps & (1u << i)) == 0) continue;
        const float multiplier = r.f32("the look settings");
        if (!r.failed() && !within(multiplier, kZoomMultiplierRange)) {
            r.fail("damaged: the turn multiplier of zoom step " + std::to_string(i) + " is out of range");
        }
        handling.zoomMultipliers[static_cast<std::size_t>(i)] = multiplier;
    }
    const unsigned flags = r.byte("the look settings");
    // Bit 0 is the inverted vertical and bit 1 the left hand, so 3 is the largest byte encode
    // writes.
    if (!r.failed() && flags > 3) r.fail("damaged: the look settings hold unknown switches");
    handling.invertVertical = (flags & 1u) != 0;
    handling.leftHanded = (flags & 2u) != 0;
}

}  // namespace

// The order and width of the fields below are the format, and decode reads them in the same order
// with no tags to resynchronise on. A change on one side needs the other, and a new kFormat so
// that files of the old layout are refused by number.
std::string encode(const Replay& replay) {
    Writer w;
    w.bytes(kMagic);
    w.varint(kFormat);
    w.fixed(0, 4);  // the length, filled in below
    w.text(replay.build);
    w.text(replay.scene);
    w.text(replay.mission);
    w.varint(replay.seed);
    for (std::uint32_t word : replay.random) w.varint(word);
    w.f64(replay.clock.time);
    w.f64(replay.clock.realTime);
    w.f64(replay.clock.fixedTime);
    w.f32(replay.clock.deltaTime);
    w.f32(replay.clock.unscaledDeltaTime);
    w.f32(replay.clock.fixedDeltaTime);
    w.f32(replay.clock.maximumDeltaTime);
    w.f32(replay.clock.timeScale);
    w.varint(static_cast<std::uint64_t>(replay.clock.frameCount));
    w.varint(static_cast<std::uint64_t>(replay.clock.maxFixedStepsPerFrame));
    w.varint(static_cast<std::uint64_t>(replay.width));
    w.varint(static_cast<std::uint64_t>(replay.height));
    w.varint(replay.prefs.size());
    // decode insists on strictly rising keys, so the prefs must arrive sorted and without
    // duplicates.
    for (const auto& [key, value] : replay.prefs) {
        w.text(key);
        w.signedVarint(value);
    }
    w.f32(replay.handling.lookSensitivity);
    unsigned setSteps = 0;
    for (int i = 0; i < Handling::kZoomSteps; ++i) {
        if (replay.handling.zoomMultipliers[static_cast<std::size_t>(i)]) setSteps |= 1u << i;
    }
    w.byte(static_cast<std::uint8_t>(setSteps));
    for (const std::optional<float>& multiplier : replay.handling.zoomMultipliers) {
        if (multiplier) w.f32(*multiplier);
    }
    w.byte(static_cast<std::uint8_t>((replay.handling.invertVertical ? 1 : 0) | (replay.handling.leftHanded ? 2 : 0)));
    w.varint(replay.shared.size());
    for (const auto& [name, value] : replay.shared) {
        w.text(name);
        writeValue(w, value);
    }
    // Comes before the sections that follow because their readers use it as a limit on counts and
    // frame numbers.
    w.varint(replay.frames);
    writeFrameTimes(w, replay.frameTimes, replay.frames);
    w.varint(replay.screens.size());
    std::uint32_t lastScreen = 0;
    for (const ScreenChange& s : replay.screens) {
        // Stored as the distance from the previous change: frames 10 and 25 become 10 and 15. The
        // subtraction is unsigned, so the changes must be in frame order; the shots below follow
        // the same rule.
        w.varint(s.frame - lastScreen);
        lastScreen = s.frame;
        w.varint(static_cast<std::uint64_t>(s.width));
        w.varint(static_cast<std::uint64_t>(s.height));
    }
    writeInput(w, replay.input);
    w.varint(replay.shots.size());
    std::uint32_t lastShot = 0;
    for (std::uint32_t shot : replay.shots) {
        w.varint(shot - lastShot);
        lastShot = shot;
    }
    w.byte(replay.endedByLoad ? 1 : 0);
    w.fixed(replay.endHash, 8);

    std::string& out = w.out();
    // The length covers the whole file, including the checksum that has not been appended yet. It
    // must be filled in before the hash is taken, because the checksum covers the header too.
    const auto length = static_cast<std::uint32_t>(out.size() + kChecksumBytes);
    for (int i = 0; i < 4; ++i) out[kLengthAt + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
    w.fixed(fnv1a(out), 8);
    // `out` is a reference into the writer, so without the move the string would be copied.
    return std::move(out);
}

DecodeResult decode(std::string_view bytes, std::string_view build) {
    DecodeResult result;
    // Every refusal leaves through here with only the error set; result.replay is assigned just
    // before the successful return.
    auto refuse = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
        if (bytes.empty()) return refuse("not a replay file: it is empty");
        return refuse("not a replay file: it does not start with \"TLREPLAY\"");
    }
    if (bytes.size() < kHeaderBytes) return refuse("truncated: the file ends inside its header");
    // Read as a plain byte, which equals the varint while the format is below 128. A set top bit
    // means that more digits follow, so the message shows the low part with a plus sign.
    const auto format = static_cast<unsigned char>(bytes[kMagic.size()]);
    if (format != kFormat) {
        return refuse("replay format " + std::to_string(format & 0x7f) + (format & 0x80 ? "+" : "") +
                      ", this build of timberline reads format " + std::to_string(kFormat));
    }
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[kLengthAt + static_cast<std::size_t>(i)]))
                  << (8 * i);
    }
    if (length < kHeaderBytes + kChecksumBytes) return refuse("damaged: its header gives a length of " + std::to_string(length));
    // Size is compared before the checksum so that a cut-off file is reported as truncated rather
    // than as damaged.
    if (bytes.size() < length) {
        return refuse("truncated: " + std::to_string(bytes.size()) + " of the " + std::to_string(length) +
                      " bytes it should hold");
    }
    if (bytes.size() > length) {
        return refuse("damaged: " + std::to_string(bytes.size() - length) + " bytes follow the end of the replay");
    }
    const std::string_view body = bytes.substr(0, length - kChecksumBytes);
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i) {
        stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[body.size() + i])) << (8 * i);
    }
    if (stored != fnv1a(body)) return refuse("damaged: its checksum does not match its contents");

    Reader r(body.substr(kHeaderBytes));
    Replay replay;
    replay.build = r.text("the build", kMaxTextBytes);
    // Checked as soon as the build is known, so a file from another build gets this message and
    // not a complaint about a later field. An empty `build` argument skips the comparison.
    if (!r.failed() && !build.empty() && replay.build != build) {
        return refuse("recorded by timberline " + replay.build + "; this is timberline " + std::string(build) +
                      ", which may play the run differently");
    }
    replay.scene = r.text("the scene", kMaxTextBytes);
    replay.mission = r.text("the mission", kMaxTextBytes);
    replay.seed = r.varint("the seed");
    for (std::uint32_t& word : replay.random) word = static_cast<std::uint32_t>(r.ranged("the random state", 0, 0xffffffffu));
    replay.clock.time = r.f64("the clock");
    replay.clock.realTime = r.f64("the clock");
    replay.clock.fixedTime = r.f64("the clock");
    replay.clock.deltaTime = r.f32("the clock");
    replay.clock.unscaledDeltaTime = r.f32("the clock");
    replay.clock.fixedDeltaTime = r.f32("the clock");
    replay.clock.maximumDeltaTime = r.f32("the clock");
    replay.clock.timeScale = r.f32("the clock");
    replay.clock.frameCount = static_cast<std::int64_t>(r.ranged("the frame count", 0, std::uint64_t{1} << 62));
    replay.clock.maxFixedStepsPerFrame = static_cast<int>(r.ranged("the steps a frame", 0, 1000));
    const Clock& c = replay.clock;
    // The whole condition is negated, so a NaN in one of the floats, for which every comparison is
    // false, is refused along with values out of range.
    if (!r.failed() && !(std::isfinite(c.time) && std::isfinite(c.realTime) && std::isfinite(c.fixedTime) &&
                         c.time >= 0 && c.realTime >= 0 && c.fixedTime >= 0 && c.time < 1e12 && c.realTime < 1e12 &&
                         c.fixedTime < 1e12 && c.deltaTime >= 0.0f && c.deltaTime <= 1000.0f && c.unscaledDeltaTime >= 0.0f &&
                         c.unscaledDeltaTime <= 1000.0f && c.fixedDeltaTime >= 0.0f && c.fixedDeltaTime <= 1.0f &&
                         c.maximumDeltaTime >= 0.0f && c.maximumDeltaTime <= 10.0f && c.timeScale >= 0.0f &&
                         c.timeScale <= 100.0f)) {
        r.fail("damaged: the clock holds times no run reaches");
    }
    replay.width = static_cast<int>(r.ranged("the screen width", 16, 16384));
    replay.height = static_cast<int>(r.ranged("the screen height", 16, 16384));
    const std::size_t prefs = r.count("the number of saved values", 2, 1u << 20);
    for (std::size_t i = 0; i < prefs && !r.failed(); ++i) {
        std::string key = r.text("a saved key", kMaxTextBytes);
        const std::int64_t value = r.signedVarint("a saved value");
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            r.fail("damaged: the saved value of \"" + key + "\" does not fit in 32 bits");
        }
        // Strictly less, so a repeated key is refused as well as a misplaced one.
        if (!replay.prefs.empty() && !(replay.prefs.back().first < key)) {
            r.fail("damaged: the saved keys are not in order");
        }
        replay.prefs.emplace_back(std::move(key), static_cast<int>(value));
    }
    readHandling(r, replay.handling);
    // At least three bytes each: the name's length, the kind and one byte of value.
    const std::size_t shared = r.count("the number of shared values", 3, 1u << 16);
    for (std::size_t i = 0; i < shared && !r.failed(); ++i) {
        std::string name = r.text("a shared value's name", kMaxTextBytes);
        Value value = readValue(r);
        replay.shared.emplace_back(std::move(name), std::move(value));
    }
    replay.frames = static_cast<std::uint32_t>(r.ranged("the number of frames", 0, kMaxFrames));
    if (!r.failed()) readFrameTimes(r, replay);
    const std::size_t screens = r.count("the number of screen changes", 3, replay.frames);
    std::uint64_t screenFrame = 0;
    for (std::size_t i = 0; i < screens && !r.failed(); ++i) {
        screenFrame += r.varint("a screen change's frame");
        ScreenChange s;
        s.width = static_cast<int>(r.ranged("a screen width", 16, 16384));
        s.height = static_cast<int>(r.ranged("a screen height", 16, 16384));
        // Frames count from 0, so a run of 100 frames has 99 as its last valid one.
        if (screenFrame >= replay.frames) r.fail("damaged: a screen change after the last frame");
        s.frame = static_cast<std::uint32_t>(screenFrame);
        replay.screens.push_back(s);
    }
    if (!r.failed()) readInput(r, replay);
    const std::size_t shots = r.count("the number of shots", 1, replay.frames);
    std::uint64_t shotFrame = 0;
    for (std::size_t i = 0; i < shots && !r.failed(); ++i) {
        shotFrame += r.varint("a shot's frame");
        if (!r.failed() && shotFrame >= replay.frames) r.fail("damaged: a shot after the last frame");
        replay.shots.push_back(static_cast<std::uint32_t>(shotFrame));
    }
    replay.endedByLoad = r.ranged("how the run ended", 0, 1) == 1;
    replay.endHash = r.fixed(8, "the end state");
    // Fields that all read well must also use up the body exactly; leftover bytes mean that it was
    // read with the wrong layout.
    if (!r.failed() && r.left() != 0) r.fail("damaged: " + std::to_string(r.left()) + " bytes left over after the run");
    // The one place where the sticky error of the reads above turns into a refusal, so nothing
    // read after a fault reaches the caller.
    if (r.failed()) return refuse(r.error());
    result.replay = std::move(replay);
    return result;
}

// Makes edited bytes consistent again by setting the length to the actual size and then hashing
// everything before the last eight bytes, which are overwritten whatever they held. Input shorter
// than 21 bytes has no room for both fields and comes back unchanged. The fields themselves are
// not checked.
std::string reseal(std::string bytes) {
    if (bytes.size() < kHeaderBytes + kChecksumBytes) return bytes;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[kLengthAt + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
    const std::uint64_t hash = fnv1a(std::string_view(bytes).substr(0, bytes.size() - kChecksumBytes));
    for (std::size_t i = 0; i < kChecksumBytes; ++i) {
        bytes[bytes.size() - kChecksumBytes + i] = static_cast<char>(hash >> (8 * i));
    }
    return bytes;
}

// Unfolds the runs into one length a frame, so that index i is frame i: a run of 2 at 0.017 and
// one of 1 at 0.018 give three entries.
std::vector<float> frameLengths(const Replay& replay) {
    std::vector<float> lengths;
    lengths.reserve(replay.frames);
    for (const FrameTimeRun& run : replay.frameTimes) lengths.insert(lengths.end(), run.count, run.seconds);
    return lengths;
}

}  // namespace tl::replay
