// bitCopy: a value's bits read as another type of the same size (the browser's library has no std::bit_cast).
#pragma once

#include <cstring>
#include <type_traits>

namespace tl {

template <class To, class From>
To bitCopy(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "only types of one size share their bits");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>, "plain values only");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace tl
