// A bird kind's flying and landing clips, the only difference between a duck class and its eagle twin.
#pragma once

#include <string_view>

namespace tl {

struct BirdClips {
    std::string_view travel;
    std::string_view landing;
};

}  // namespace tl
