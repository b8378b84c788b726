// The settings file's reader on any bytes: no crash, a reason for unreadable text, values in their ranges, and a written file reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/settings/settings_codec.hpp"

namespace {

bool inRange(float value, tl::SettingRange range) { return value >= range.low && value <= range.high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tl::DecodedSettings first = tl::decodeSettings(text);
    if (first.unreadable) FUZZ_CHECK(!first.syntaxError.empty());
    const tl::SettingsValues& v = first.values;
    FUZZ_CHECK(inRange(v.lookSensitivity, tl::kSensitivityRange));
    for (float volume : {v.masterVolume, v.musicVolume, v.effectsVolume, v.ambienceVolume}) {
        FUZZ_CHECK(inRange(volume, tl::kVolumeRange));
    }
    for (const auto& step : v.zoomMultipliers) {
        if (step) FUZZ_CHECK(inRange(*step, tl::kZoomMultiplierRange));
    }

    // Whatever was kept, the game writes a file that reads back to the same values, with nothing to complain of.
    const std::string written = tl::encodeSettings(v);
    const tl::DecodedSettings again = tl::decodeSettings(written);
    FUZZ_CHECK(!again.unreadable);
    FUZZ_CHECK(again.problems.empty());
    FUZZ_CHECK(again.values == v);
    return 0;
}
