// Reads the preference file text with the SAX parser of nlohmann-json and writes it directly.
#include "platform/prefs/prefs_codec.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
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

/// Log lines quote keys from the file; a huge or multi-line key must not swamp them.
std::string quotedForMessage(std::string_view key) {
    constexpr std::size_t longest = 40;
    std::string quoted;
    appendJsonString(quoted, key.substr(0, longest));
    if (key.size() > longest) quoted += "...";
    return quoted;
}

/// Streams the text through a SAX handler, so the table is filled directly
/// and the first offending value stops the parse with a precise reason.
class PrefsReader {
public:
    using Int = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;

    explicit PrefsReader(std::size_t textSize) : textSize_(textSize) {}

    PrefsValues values;
    std::string problem;

    bool null() { return reject("null"); }
    bool boolean(bool) { return reject("a boolean"); }
    bool number_integer(Int value) {
        return store(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max(),
                     static_cast<int>(value));
    }
    bool number_unsigned(Unsigned value) {
        return store(value <= static_cast<Unsigned>(std::numeric_limits<int>::max()), static_cast<int>(value));
    }
    bool number_float(Float, const std::string& text) {
        // Integers too long for 64 bits also arrive here; only a fraction or exponent makes a non-integer.
        if (text.find_first_of(".eE") == std::string::npos) return store(false, 0);
        return reject("not a whole number");
    }
    bool string(std::string&) { return reject("a string"); }
    bool binary(Json::binary_t&) { return reject("binary data"); }
    bool start_object(std::size_t) {
        if (inObject_) return reject("an object");
        inObject_ = true;
        return true;
    }
    bool key(std::string& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return reject("an array"); }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The parser reports the byte after the last one when the text stops mid-value.
        problem = position > textSize_ ? "not valid JSON: it ends too early"
                                       : "not valid JSON at byte " + std::to_string(position);
        return false;
    }

private:
    bool reject(const char* what) {
        problem = inObject_ ? "the value of " + quotedForMessage(key_) + " is " + what + ", not an integer"
                            : std::string("the top level is ") + what + ", not an object";
        return false;
    }
    bool store(bool inRange, int value) {
        if (!inObject_) return reject("a number");
        if (!inRange) {
            problem = "the value of " + quotedForMessage(key_) + " is outside the 32-bit integer range";
            return false;
        }
        values.insert_or_assign(key_, value);
        return true;
    }

    std::size_t textSize_;
    bool inObject_ = false;
    std::string key_;
};

}  // namespace

std::string encodePrefs(const PrefsValues& values) {
    std::vector<const PrefsValues::value_type*> sorted;
    sorted.reserve(values.size());
    for (const auto& entry : values) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

    if (sorted.empty()) return "{}\n";
    std::string text = "{\n";
    text.reserve(sorted.size() * 32);
    char number[16];
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        text += "  ";
        appendJsonString(text, sorted[i]->first);
        text += ": ";
        const auto end = std::to_chars(number, number + sizeof number, sorted[i]->second).ptr;
        text.append(number, end);
        text += i + 1 < sorted.size() ? ",\n" : "\n";
    }
    text += "}\n";
    return text;
}

DecodedPrefs decodePrefs(std::string_view text) {
    DecodedPrefs decoded;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        decoded.problem = text.empty() ? "the file is empty" : "the file holds only white space";
        return decoded;
    }
    PrefsReader reader(text.size());
    decoded.ok = Json::sax_parse(text.begin(), text.end(), &reader);
    if (decoded.ok) {
        decoded.values = std::move(reader.values);
    } else {
        decoded.problem = reader.problem.empty() ? "not valid JSON" : std::move(reader.problem);
    }
    return decoded;
}

}  // namespace tl
