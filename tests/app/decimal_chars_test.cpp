// The strtod stand-in for std::from_chars (the browser build's library has no floating-point
// overload) reads every token as std::from_chars does: same error, same stop, same value.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "app/decimal_chars.hpp"

namespace tl {
namespace {

#if defined(__cpp_lib_to_chars)
// Reads one list of tokens with both std::from_chars and decimalFromCharsByStrtod, and wants the
// same error code, the same stopping offset and, for a number, the same bits. That comparison
// needs a library with its own floating-point reader, so the feature macro guards it. The
// plain-decimal test carries its expected values in its own table and runs on any build.
TEST(DecimalCharsTest, StandInReadsEveryTokenAsFromChars) {
    const std::vector<std::string> tokens = {
        "0",   "60",   "2.5",     "-2",   "1e3",    "6e2",    ".5",   "5.",    "-0",     "1e400", "-1e400",
        "1e-400", "0.000001", "123456789012345678901234567890", "1e",  "1e+",  "1.5x", "abc",   "",
        "-",   "+1",   " 1",      "\t1",  "0x10",   "-0x10",  "0X1p3", "inf",   "-inf",   "nan",   "infinity",
        "1,5", "1 ",   "--1",     "e5",   "1e-3",   "2e1",    "3.14159265358979323846"};
    for (const std::string& token : tokens) {
        const char* first = token.data();
        const char* last = first + token.size();
        // No token reads as -7, so a reader that reports success without writing its result shows
        // up as a mismatch.
        double expected = -7.0;
        double actual = -7.0;
        const std::from_chars_result want = std::from_chars(first, last, expected);
        const std::from_chars_result got = decimalFromCharsByStrtod(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << "token \"" << token << "\"";
        // The stop is compared as an offset: "1.5x" ends at 3, and "1e" ends at 1 because an
        // exponent without digits is not part of the number.
        EXPECT_EQ(got.ptr - first, want.ptr - first) << "token \"" << token << "\"";
        // Only a NaN differs from itself; its bits are left out. For the rest memcmp is stricter
        // than ==, since it tells -0 from 0.
        if (want.ec == std::errc{} && expected == expected) {
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
                << "token \"" << token << "\": " << actual << " against " << expected;
        }
    }
}
#endif

TEST(DecimalCharsTest, StandInReadsPlainDecimals) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"2.5", 2.5}, Case{"60", 60.0}, Case{"-2", -2.0}, Case{"1e3", 1000.0}}) {
        double value = 0.0;
        const char* last = c.text + std::strlen(c.text);
        const std::from_chars_result result = decimalFromCharsByStrtod(c.text, last, value);
        EXPECT_EQ(result.ec, std::errc{}) << c.text;
        EXPECT_EQ(result.ptr, last) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

}  // namespace
}  // namespace tl
