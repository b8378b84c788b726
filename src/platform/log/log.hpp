// The log sink: every diagnostic line of the game and the engine goes through here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class LogLevel { info, warning, error };

struct LogLine {
    LogLevel level = LogLevel::info;
    std::string text;
};

/// Keeps every line of the run (headless reports list them) and forwards each
/// to an optional echo, which the app points at stderr.
class Log {
public:
    using Echo = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::info, text); }
    void warning(std::string_view text) { write(LogLevel::warning, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    void write(LogLevel level, std::string_view text);

    /// Logs `text` only the first time it is given with this `onceKey`.
    void once(std::string_view onceKey, LogLevel level, std::string_view text);

    void setEcho(Echo echo) { echo_ = std::move(echo); }
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear();

private:
    std::vector<LogLine> lines_;
    std::vector<std::string> onceKeys_;
    Echo echo_;
};

std::string_view toString(LogLevel level);

}  // namespace tl
