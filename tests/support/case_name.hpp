// Readable, stable ctest names for the cases of value-parameterized suites.
#pragma once

#include <string>

namespace tl::testing {

/// Name generator (the fourth argument of INSTANTIATE_TEST_SUITE_P) for case structs
/// with a `name` member: letters, digits and underscores, unique within the suite.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace tl::testing
