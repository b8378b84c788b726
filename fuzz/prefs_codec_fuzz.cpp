// The save file's reader on any bytes: no crash, a reason for every refusal, and what it reads writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/prefs/prefs_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tl::DecodedPrefs first = tl::decodePrefs(text);
    if (!first.ok) FUZZ_CHECK(!first.problem.empty());

    // Whatever values were kept, the game must be able to write them and read them back unchanged.
    const std::string written = tl::encodePrefs(first.values);
    const tl::DecodedPrefs again = tl::decodePrefs(written);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.values == first.values);
    FUZZ_CHECK(tl::encodePrefs(again.values) == written);
    return 0;
}
