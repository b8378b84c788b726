// The preference file format: a pretty-printed JSON object of key -> 32-bit integer, keys sorted.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/prefs_values.hpp"

namespace tl {

/// The file text for `values`: keys sorted byte-wise, two-space indent, ending
/// in a newline. Keys are UTF-8; bytes that are not valid UTF-8 are written as U+FFFD.
std::string encodePrefs(const PrefsValues& values);

struct DecodedPrefs {
    bool ok = false;
    PrefsValues values;
    std::string problem;  ///< what is wrong with the text, for a log line, when !ok
};

/// Accepts exactly one JSON object whose values are all integers in the
/// 32-bit signed range; anything else is a problem.
DecodedPrefs decodePrefs(std::string_view text);

}  // namespace tl
