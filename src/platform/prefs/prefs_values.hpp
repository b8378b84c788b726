// The in-memory table of the preference store: string keys to 32-bit integers, searched by string_view without copies.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tl {

/// Lets the table be searched with a string_view key without building a std::string.
struct PrefsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefsValues = std::unordered_map<std::string, int, PrefsKeyHash, std::equal_to<>>;

}  // namespace tl
