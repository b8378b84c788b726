// The settings file's text: TOML read key by key, so one bad value costs only itself, and written back plainly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings_values.hpp"

namespace tl {

struct DecodedSettings {
    SettingsValues values;
    /// The text is not TOML at all: every value is its default.
    bool unreadable = false;
    /// Why the text is not TOML, with its line and column, when unreadable.
    std::string syntaxError;
    /// One entry per key that kept its default: "look.sensitivity: 9 is out of 0.1 to 4".
    std::vector<std::string> problems;
};

/// Every key is checked on its own: a value of the wrong kind or out of range,
/// or a key the game does not know, is named in `problems`, and every other key
/// keeps what the file says.
DecodedSettings decodeSettings(std::string_view text);

/// A file a person can read and edit, with a line on what each value means;
/// decodeSettings(encodeSettings(v)).values == v.
std::string encodeSettings(const SettingsValues& values);

}  // namespace tl
