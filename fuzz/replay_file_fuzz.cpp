// The replay reader on any bytes, as they come and behind a right length and checksum: no crash, a reason
// for every refusal, and a replay it accepts writes out and reads back as the same run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/replay_file.hpp"
#include "fuzz_check.hpp"

namespace {

/// Every text a replay holds reaches a report (saves, shared values) or a log line: JSON must take it.
bool reportable(const tl::replay::Replay& r) {
    try {
        nlohmann::json texts = {r.build, r.scene, r.mission};
        for (const auto& [key, value] : r.prefs) texts.push_back(key);
        for (const auto& [name, value] : r.shared) {
            texts.push_back(name);
            if (const auto* text = std::get_if<std::string>(&value)) texts.push_back(*text);
        }
        for (const auto& frame : r.input) {
            for (const auto& e : frame.events) texts.push_back(e.target);
        }
        (void)texts.dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

void check(const std::string& bytes) {
    const tl::replay::DecodeResult result = tl::replay::decode(bytes, "");
    if (!result.replay) {
        FUZZ_CHECK(!result.error.empty());
        return;
    }
    FUZZ_CHECK(reportable(*result.replay));
    const std::string written = tl::replay::encode(*result.replay);
    const tl::replay::DecodeResult again = tl::replay::decode(written, "");
    FUZZ_CHECK(again.replay);
    FUZZ_CHECK(*again.replay == *result.replay);
    FUZZ_CHECK(tl::replay::encode(*again.replay) == written);
    FUZZ_CHECK(tl::replay::frameLengths(*result.replay).size() == result.replay->frames);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    // The checksum turns away nearly every change the fuzzer makes; sealed, the changes reach the reader.
    check(tl::replay::reseal(bytes));
    return 0;
}
