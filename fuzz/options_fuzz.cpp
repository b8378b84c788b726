// The command line on any arguments (one a line of the input): no crash or stray exception, a documented exit
// code, and options within their documented ranges, numbers read as plain decimal, whenever the game would run.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "app/exit_codes.hpp"
#include "app/options.hpp"
#include "fuzz_check.hpp"

namespace {

/// The value written for `flag` ("--fps 60" or "--fps=60"), when the flag is given exactly once.
std::optional<std::string> writtenValue(const std::vector<std::string>& words, const std::string& flag) {
    std::optional<std::string> value;
    int seen = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "--") return std::nullopt;
        if (words[i] == flag) {
            if (i + 1 < words.size()) value = words[i + 1];
            ++seen;
        } else if (words[i].rfind(flag + "=", 0) == 0) {
            value = words[i].substr(flag.size() + 1);
            ++seen;
        }
    }
    return seen == 1 ? value : std::nullopt;
}

/// Whatever was accepted for `flag` is its value read as plain decimal: digits only ("-0" is 0), base 10.
template <class T>
void checkDecimal(const std::vector<std::string>& words, const std::string& flag, T parsed) {
    const auto text = writtenValue(words, flag);
    if (!text) return;
    const std::size_t digits = text->starts_with('-') ? 1 : 0;
    FUZZ_CHECK(text->size() > digits && text->find_first_not_of("0123456789", digits) == std::string::npos);
    T decimal{};
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), decimal, 10);
    FUZZ_CHECK(ec == std::errc{} && end == text->data() + text->size() && decimal == parsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMostArguments = 64;
    std::vector<std::string> words{"timberline"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() <= kMostArguments; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty() && words.size() <= kMostArguments) words.push_back(word);
    // The program sees each argument up to its first NUL, as a C string.
    for (std::string& w : words) w.resize(std::strlen(w.c_str()));
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const tl::ParsedOptions parsed = tl::parseOptions(static_cast<int>(words.size()), argv.data());
    if (parsed.exitCode) {
        FUZZ_CHECK(*parsed.exitCode == tl::exitOk || *parsed.exitCode == tl::exitUsage);
        FUZZ_CHECK(!parsed.message.empty() && parsed.message.back() == '\n');
        if (*parsed.exitCode == tl::exitUsage) FUZZ_CHECK(parsed.message.rfind("timberline: ", 0) == 0);
        return 0;
    }
    const tl::Options& o = parsed.options;
    FUZZ_CHECK(o.width >= 16 && o.width <= 16384 && o.height >= 16 && o.height <= 16384);
    FUZZ_CHECK(o.fps >= 1 && o.fps <= 1000);
    FUZZ_CHECK(!o.frames || (*o.frames >= 0 && *o.frames <= tl::kMaxRunFrames));
    FUZZ_CHECK(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0.0 && *o.seconds <= tl::kMaxRunSeconds));
    FUZZ_CHECK(!(o.frames && o.seconds));
    FUZZ_CHECK(o.scene.empty() || o.mission.empty());
    checkDecimal(words, "--fps", o.fps);
    checkDecimal(words, "--seed", o.seed);
    if (o.frames) checkDecimal(words, "--frames", *o.frames);
    if (!o.prefsPath.empty()) {
        const std::string name = std::filesystem::path(o.prefsPath).filename().string();
        FUZZ_CHECK(!name.empty() && name != "." && name != "..");
    }
    if (o.soakSeconds) {
        FUZZ_CHECK(std::isfinite(*o.soakSeconds) && *o.soakSeconds >= 0.0 && *o.soakSeconds <= tl::kMaxRunSeconds);
        FUZZ_CHECK(o.headless && !o.prefsPath.empty() && o.scriptPath.empty() && !o.frames && !o.seconds);
    }
    return 0;
}
