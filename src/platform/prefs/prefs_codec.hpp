// The preference file format: a pretty-printed JSON object of key -> 32-bit integer, keys sorted.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/prefs_values.hpp"

namespace tl {

/// The file text for `values`: keys sorted byte-wise, two-space indent, ending
/// in a newline. Keys are UTF-8; bytes that are not valid UTF-8 are written as U+FFFD.
std::string encodePrefs(const PrefsValues& values);

/// The writer's copy of the table, kept sorted with every key already in its
/// file form, so a commit only appends numbers; encodes exactly as encodePrefs().
class PrefsFileTable {
public:
    void assign(const PrefsValues& values);
    void set(std::string_view key, int value);
    /// The file text, into `out` (whose capacity is reused from commit to commit).
    void encodeInto(std::string& out) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string line;  ///< `  "key": ` as the file writes it
        int value = 0;
    };
    /// Byte-wise order of the keys, as std::string compares them.
    std::map<std::string, Entry, std::less<>> entries_;
};

/// A key whose value the game cannot hold, and why, in words a player can follow.
struct DroppedKey {
    std::string key;
    std::string reason;  ///< e.g. "1e3 is a number with an exponent"
};

/// How many of a kind were found, and the first few of them by name.
template <class T>
struct FirstFew {
    static constexpr std::size_t kept = 10;
    std::vector<T> items;
    std::size_t count = 0;

    void add(T item) {
        if (items.size() < kept) items.push_back(std::move(item));
        ++count;
    }
    bool empty() const { return count == 0; }
};

struct DecodedPrefs {
    /// The text is one JSON object; some of its values may still have been dropped.
    bool ok = false;
    /// Every key whose value is a 32-bit whole number.
    PrefsValues values;
    /// Keys whose value is anything else (a fraction, an exponent, text...); left out of `values`
    /// unless the same key also has a value that fits.
    FirstFew<DroppedKey> dropped;
    /// Keys named more than once; the last value that fits is the one kept.
    FirstFew<std::string> duplicates;
    /// What is wrong with the text, for a log line, when !ok.
    std::string problem;
};

/// Accepts exactly one JSON object, with nothing after it but white space.
/// Values that are not 32-bit whole numbers written plainly (no fraction, no
/// exponent) are dropped one by one; the rest of the object is kept.
DecodedPrefs decodePrefs(std::string_view text);

/// `key` as a JSON string for a log line, cut short when long.
std::string quotedKeyForMessage(std::string_view key);

}  // namespace tl
