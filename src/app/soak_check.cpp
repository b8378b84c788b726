// Reads the save with a JSON parser of its own, so a fault of the game's reader cannot hide one of its writer.
#include "app/soak_check.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/pref_keys.hpp"
#include "platform/prefs/prefs.hpp"

namespace tl {

namespace {

using Json = nlohmann::json;

/// Takes the object's entries as they stand in the text, duplicates and all.
class EntryReader : public nlohmann::json_sax<Json> {
public:
    // Kept in the order of the text, because value looks at the last entry to tell whether the
    // current key has already been reported.
    std::vector<std::pair<std::string, std::string>> faults;  // key, what is wrong
    // Only whole numbers directly under the outer object land here; for a repeated key the last
    // one stays.
    std::map<std::string, std::int64_t> values;
    std::vector<std::string> duplicates;
    std::string structure;  // what is wrong with the shape, if anything

    // Handlers return true to let the parser go on, so one pass gathers the faults of all keys.
    // Values of a wrong kind pass through value with a description for the message.
    bool null() override { return value("null"); }
    bool boolean(bool) override { return value("a yes/no value"); }
    bool number_integer(number_integer_t v) override { return whole(v); }
    bool number_unsigned(number_unsigned_t v) override {
        // The parser delivers non-negative integers as unsigned. One above the signed 64-bit
        // maximum, such as 9223372036854775808, would turn negative in the cast below, so it is
        // reported first.
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return value("a huge number");
        return whole(static_cast<std::int64_t>(v));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // Whole numbers too long for 64 bits arrive here too.
        if (text.find_first_of(".eE") == std::string::npos) {
            return value("the number " + text + ", outside the 32-bit range");
        }
        return value("the number " + text + ", which is not written as a whole number");
    }
    bool string(string_t&) override { return value("a text"); }
    bool binary(binary_t&) override { return value("binary data"); }
    bool start_object(std::size_t) override {
        // The first object opened is the file's own and is no fault. Any later one is a value
        // under some key and gets reported.
        if (depth_++ == 0) return true;
        return value("an object");
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        // Must be set before depth_ rises, since value then sees depth 1 and would treat the array
        // as belonging to a key.
        if (depth_ == 0) structure = "the file is an array, not an object";
        ++depth_;
        return value("an array");
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& key) override {
        // Only keys of the outer object count; key_ keeps naming the outer key while nested
        // content is read.
        if (depth_ != 1) return true;
        key_ = key;
        if (!seen_.insert(key).second) duplicates.push_back(key);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // Returning false stops the parser. The text left in structure is what tells the caller,
        // which does not look at the parser's own result.
        structure = fmt::format("not valid JSON at byte {}: {}", position, e.what());
        return false;
    }

private:
    bool value(const std::string& what) {
        if (depth_ == 0) {
            if (structure.empty()) structure = "the file is " + what + ", not an object";
            return true;
        }
        // Nested values are reported once, at the key that holds them.
        if (depth_ == 1 || faults.empty() || faults.back().first != key_) faults.emplace_back(key_, "holds " + what);
        return true;
    }
    bool whole(std::int64_t v) {
        if (depth_ != 1) return value("a number");
        values[key_] = v;
        return true;
    }

    int depth_ = 0;
    std::string key_;
    std::set<std::string> seen_;
};

// Dumping as JSON adds the quotes and escapes non-ASCII characters. The replace handler
// substitutes invalid UTF-8, where the default one would throw.
std::string quoted(const std::string& key) { return Json(key).dump(-1, ' ', true, Json::error_handler_t::replace); }

}  // namespace

std::vector<std::string> saveFileFaults(std::string_view text, const std::map<std::string, int>& held) {
    // The JSON reader stops at a NUL byte as at the end of the text, so whatever follows one would go unseen.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return {fmt::format("not valid JSON: a NUL byte at byte {}", nul + 1)};
    }
    EntryReader reader;
    // The final true is strict mode: anything but whitespace after the object is a parse error.
    Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
    // A fault of the shape is returned alone, as the entries gathered so far may be incomplete.
    if (!reader.structure.empty()) return {reader.structure};

    std::vector<std::string> faults;
    for (const auto& [key, what] : reader.faults) faults.push_back("key " + quoted(key) + " " + what);
    for (const std::string& key : reader.duplicates) {
        faults.push_back("key " + quoted(key) + " is written more than once");
    }
    for (const auto& [key, value] : reader.values) {
        if (!keys::isKnownKey(key)) faults.push_back("key " + quoted(key) + " is not one the game knows");
        // Compared as 64-bit before the value is matched with the game's. Out of range ends this
        // key's checks, since no held int could equal it.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            faults.push_back(fmt::format("key {} holds {}, outside the 32-bit range", quoted(key), value));
            continue;
        }
        const auto kept = held.find(key);
        if (kept == held.end()) {
            faults.push_back(
                fmt::format("key {} = {} is in the file but the game does not hold it", quoted(key), value));
        } else if (kept->second != value) {
            faults.push_back(
                fmt::format("key {} is {} in the file but {} in the game", quoted(key), value, kept->second));
        }
    }
    // The opposite direction: keys the game holds that gave no whole number in the file.
    for (const auto& [key, value] : held) {
        if (reader.values.contains(key)) continue;
        bool reported = false;
        // A key whose value was refused is in the file all the same, so it must not also be called
        // unsaved.
        for (const auto& fault : reader.faults) reported = reported || fault.first == key;
        if (!reported) {
            faults.push_back(fmt::format("key {} = {} is held by the game but not saved", quoted(key), value));
        }
    }
    return faults;
}

bool checkSoakSave(const Prefs& prefs, std::ostream& err) {
    const std::string path = prefs.path().string();
    const std::map<std::string, int> held = prefs.snapshot();
    std::vector<std::string> faults;
    // With no file and nothing held, faults stays empty and the save passes.
    if (!std::filesystem::exists(prefs.path())) {
        if (!held.empty()) {
            faults.push_back(fmt::format("no file was written, but the game holds {} keys", held.size()));
        }
    } else if (std::ifstream in(prefs.path(), std::ios::binary); !in) {
        faults.push_back(std::string("cannot read it: ") + std::strerror(errno));
    } else {
        // The stream opened in the condition above is still in scope here. Binary mode keeps the
        // bytes as written, so the positions in messages fit the file.
        std::ostringstream text;
        text << in.rdbuf();
        faults = saveFileFaults(text.str(), held);
    }
    for (const std::string& fault : faults) err << "timberline: soak: save file \"" << path << "\": " << fault << "\n";
    if (faults.empty()) {
        err << "soak: save file \"" << path << "\" is valid: " << held.size()
            << " known keys of whole numbers, as the game held them\n";
    }
    return faults.empty();
}

}  // namespace tl
