// Preference store: where the file lives by default, from XDG_DATA_HOME and HOME.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/prefs/prefs.hpp"

namespace tl::testing {
namespace {

/// Sets or clears one environment variable and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before apply runs, since setenv may invalidate the pointer from getenv; a
        // variable that was not set leaves old_ empty, so the destructor clears it again.
        if (const char* old = std::getenv(name)) old_ = old;
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // The pointer is kept, not the text, so the name has to outlive the object; the tests pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct Location {
    const char* name;
    // No value means the variable is unset, which differs from set to an empty string.
    std::optional<std::string> dataHome;
    std::string expected;
};

void PrintTo(const Location& c, std::ostream* os) {
    *os << c.name << ": XDG_DATA_HOME " << (c.dataHome ? "\"" + *c.dataHome + "\"" : std::string("unset")) << " gives "
        << c.expected;
}

class PrefsDefaultPathTest : public ::testing::TestWithParam<Location> {};

TEST_P(PrefsDefaultPathTest, FollowsTheXdgRule) {
    // HOME is fixed too, because the fallback path is built from it; both variables are restored
    // in reverse order when the test ends.
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv dataHome("XDG_DATA_HOME", GetParam().dataHome);
    EXPECT_EQ(Prefs::defaultPath(), std::filesystem::path(GetParam().expected));
}

// An empty or a relative XDG_DATA_HOME gives the same path as an unset one.
INSTANTIATE_TEST_SUITE_P(
    Environments, PrefsDefaultPathTest,
    ::testing::Values(Location{"DataHomeSet", "/data/xdg", "/data/xdg/timberline/prefs.json"},
                      Location{"DataHomeUnset", std::nullopt, "/home/player/.local/share/timberline/prefs.json"},
                      Location{"DataHomeEmpty", "", "/home/player/.local/share/timberline/prefs.json"},
                      Location{"DataHomeRelative", "data/xdg", "/home/player/.local/share/timberline/prefs.json"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::testing
