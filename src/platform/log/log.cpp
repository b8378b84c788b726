// Log sink that keeps the run's lines and echoes them.
#include "platform/log/log.hpp"

#include <algorithm>

namespace tl {

void Log::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    // The echo gets a reference into lines_, which later writes may invalidate, so it must copy
    // what it wants to keep.
    if (echo_) echo_(lines_.back());
}

void Log::once(std::string_view onceKey, LogLevel level, std::string_view text) {
    if (std::find(onceKeys_.begin(), onceKeys_.end(), onceKey) != onceKeys_.end()) return;
    // The key is recorded before the line is written, so an echo that calls once with the same key
    // adds nothing.
    onceKeys_.emplace_back(onceKey);
    write(level, text);
}

// Forgotten keys can log again; the echo stays set.
void Log::clear() {
    lines_.clear();
    onceKeys_.clear();
}

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::info: return "info";
        case LogLevel::warning: return "warning";
        case LogLevel::error: return "error";
    }
    return "info";
}

}  // namespace tl
