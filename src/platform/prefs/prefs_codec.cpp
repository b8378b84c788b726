// Reads the preference file text with the SAX parser of nlohmann-json, keeping every value that fits, and writes it directly.
#include "platform/prefs/prefs_codec.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace tl {
namespace {

using Json = nlohmann::json;

/// Length of the valid UTF-8 sequence starting at `text[at]`, or 0 when it is not valid.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

/// Appends `text` as a JSON string. Hand-written because building a json value
/// per key made encoding cost a sizeable part of a save.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plain = i;
        while (plain < text.size() && static_cast<unsigned char>(text[plain]) >= 0x20 &&
               static_cast<unsigned char>(text[plain]) < 0x80 && text[plain] != '"' && text[plain] != '\\') {
            ++plain;
        }
        out.append(text.substr(i, plain - i));
        i = plain;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD: JSON text must be UTF-8
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                }
        }
        ++i;
    }
    out += '"';
}

/// Log lines quote keys and values from the file; a huge or multi-line one must not swamp them.
std::string quotedForMessage(std::string_view text) {
    constexpr std::size_t longest = 40;
    std::string quoted;
    appendJsonString(quoted, text.substr(0, longest));
    if (text.size() > longest) quoted += "...";
    return quoted;
}

/// A number as the file wrote it, cut short for a log line.
std::string numberForMessage(std::string_view text) {
    constexpr std::size_t longest = 24;
    return text.size() > longest ? std::string(text.substr(0, longest)) + "..." : std::string(text);
}

constexpr long long kLargest = std::numeric_limits<int>::max();
constexpr long long kSmallest = std::numeric_limits<int>::min();

std::string outOfRange(std::string_view number) {
    const std::string shown = numberForMessage(number);
    if (!number.empty() && number.front() == '-') {
        return shown + " is below " + std::to_string(kSmallest) + ", the smallest number a save holds";
    }
    return shown + " is above " + std::to_string(kLargest) + ", the largest number a save holds";
}

/// Why a number with a fraction, an exponent or too many digits cannot be kept.
std::string whyNotWhole(std::string_view number) {
    if (number.find_first_of("eE") != std::string_view::npos) {
        return numberForMessage(number) + " is a number with an exponent";
    }
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos) return outOfRange(number);
    const bool fractionIsZero = number.find_first_not_of('0', point + 1) == std::string_view::npos;
    return numberForMessage(number) + (fractionIsZero ? " has a decimal point" : " is a fraction");
}

/// Streams the text through a SAX handler, so the table is filled directly.
/// A value that does not fit drops its key and the parse goes on; only text
/// that is not one JSON object stops it.
class PrefsReader {
public:
    using Int = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;

    explicit PrefsReader(std::size_t textSize) : textSize_(textSize) {}

    PrefsValues values;
    std::string problem;

    bool null() { return scalar("null", "null is an empty value, not a number"); }
    bool boolean(bool value) {
        return scalar("a boolean", std::string(value ? "true" : "false") + " is a yes/no value, not a number");
    }
    bool number_integer(Int value) {
        if (value >= kSmallest && value <= kLargest) return keep(static_cast<int>(value));
        return scalar("a number", outOfRange(std::to_string(value)));
    }
    bool number_unsigned(Unsigned value) {
        if (value <= static_cast<Unsigned>(kLargest)) return keep(static_cast<int>(value));
        return scalar("a number", outOfRange(std::to_string(value)));
    }
    bool number_float(Float, const std::string& text) { return scalar("a number", whyNotWhole(text)); }
    bool string(std::string& value) {
        return scalar("a string", quotedForMessage(value) + " is text in quotes, not a number");
    }
    bool binary(Json::binary_t&) { return scalar("binary data", "binary data is not a number"); }
    bool start_object(std::size_t) { return open("an object", "it is a group of keys ({...}), not a number"); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open("a list", "it is a list ([...]), not a number"); }
    bool end_array() { return close(); }
    bool key(std::string& key) {
        if (depth_ == 1) key_ = std::move(key);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        if (objectEnded_) {
            problem = "something follows the end of the object, at byte " + std::to_string(position);
        } else if (position > textSize_) {
            // The parser reports the byte after the last one when the text stops mid-value.
            problem = "not valid JSON: it ends too early";
        } else {
            problem = "not valid JSON at byte " + std::to_string(position);
        }
        return false;
    }

    /// Fills the dropped and duplicate lists in the order the keys came in the file.
    void finish(DecodedPrefs& out) {
        for (auto& key : droppedOrder_) {
            const auto found = droppedReasons_.find(key);
            if (found == droppedReasons_.end()) continue;  // a later value fitted, or already listed
            out.dropped.add({key, std::move(found->second)});
            droppedReasons_.erase(found);
        }
        for (auto& key : duplicateOrder_) out.duplicates.add(std::move(key));
    }

private:
    /// A scalar value: at the top level the file is not an object; inside a
    /// nested value it is skipped with that value; as a key's value it is dropped.
    bool scalar(const char* kind, std::string reason) {
        if (depth_ == 0) {
            problem = std::string("the top level is ") + kind + ", not an object";
            return false;
        }
        if (depth_ == 1) drop(std::move(reason));
        return true;
    }
    bool open(const char* topLevelKind, const char* asValue) {
        if (depth_ == 0) {
            if (std::string_view(topLevelKind) != "an object") {
                problem = std::string("the top level is ") + topLevelKind + ", not an object";
                return false;
            }
        } else if (depth_ == 1) {
            nestedReason_ = asValue;
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        if (depth_ == 1) drop(nestedReason_);
        if (depth_ == 0) objectEnded_ = true;
        return true;
    }
    void noteRepeat(const std::string& key) {
        if (duplicateSet_.insert(key).second) duplicateOrder_.push_back(key);
    }
    /// The last value of a key decides, as in any JSON reader: a fitting one
    /// after a dropped one brings the key back, a dropped one after a fitting one removes it.
    bool keep(int value) {
        if (depth_ != 1) return scalar("a number", "");
        if (droppedReasons_.erase(key_) > 0) noteRepeat(key_);
        if (!values.insert_or_assign(key_, value).second) noteRepeat(key_);
        return true;
    }
    void drop(std::string reason) {
        if (values.erase(key_) > 0) noteRepeat(key_);
        auto [at, added] = droppedReasons_.insert_or_assign(key_, std::move(reason));
        if (!added) noteRepeat(key_);
        droppedOrder_.push_back(key_);
    }

    std::size_t textSize_;
    int depth_ = 0;
    bool objectEnded_ = false;
    std::string key_;
    std::string nestedReason_;
    std::unordered_map<std::string, std::string> droppedReasons_;
    std::vector<std::string> droppedOrder_;
    std::unordered_set<std::string> duplicateSet_;
    std::vector<std::string> duplicateOrder_;
};

}  // namespace

namespace {

void appendEntryLine(std::string& out, std::string_view key) {
    out += "  ";
    appendJsonString(out, key);
    out += ": ";
}

void appendValue(std::string& out, int value, bool last) {
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, value).ptr;
    out.append(number, end);
    out += last ? "\n" : ",\n";
}

}  // namespace

void PrefsFileTable::assign(const PrefsValues& values) {
    entries_.clear();
    for (const auto& [key, value] : values) set(key, value);
}

void PrefsFileTable::set(std::string_view key, int value) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        found->second.value = value;
        return;
    }
    Entry entry;
    appendEntryLine(entry.line, key);
    entry.value = value;
    entries_.emplace(std::string(key), std::move(entry));
}

void PrefsFileTable::encodeInto(std::string& out) const {
    out.clear();
    if (entries_.empty()) {
        out = "{}\n";
        return;
    }
    out += "{\n";
    std::size_t left = entries_.size();
    for (const auto& [key, entry] : entries_) {
        out += entry.line;
        appendValue(out, entry.value, --left == 0);
    }
    out += "}\n";
}

std::string encodePrefs(const PrefsValues& values) {
    std::vector<const PrefsValues::value_type*> sorted;
    sorted.reserve(values.size());
    for (const auto& entry : values) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

    if (sorted.empty()) return "{}\n";
    std::string text = "{\n";
    text.reserve(sorted.size() * 32);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        appendEntryLine(text, sorted[i]->first);
        appendValue(text, sorted[i]->second, i + 1 == sorted.size());
    }
    text += "}\n";
    return text;
}

namespace {

DecodedPrefs parseObject(std::string_view text) {
    DecodedPrefs decoded;
    PrefsReader reader(text.size());
    decoded.ok = Json::sax_parse(text.begin(), text.end(), &reader);
    if (decoded.ok) {
        reader.finish(decoded);
        decoded.values = std::move(reader.values);
    } else {
        decoded.problem = reader.problem.empty() ? "not valid JSON" : std::move(reader.problem);
    }
    return decoded;
}

}  // namespace

DecodedPrefs decodePrefs(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        DecodedPrefs decoded;
        decoded.problem = text.empty() ? "the file is empty" : "the file holds only white space";
        return decoded;
    }
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        DecodedPrefs decoded = parseObject(text.substr(0, nul));
        const std::string at = "at byte " + std::to_string(nul + 1);
        decoded.problem = decoded.ok ? "a NUL byte follows the end of the object, " + at
                                     : "not valid JSON: a NUL byte " + at;
        decoded.ok = false;
        decoded.values.clear();
        decoded.dropped = {};
        decoded.duplicates = {};
        return decoded;
    }
    return parseObject(text);
}

std::string quotedKeyForMessage(std::string_view key) { return quotedForMessage(key); }

}  // namespace tl
