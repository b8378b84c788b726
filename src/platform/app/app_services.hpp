// Services of the application around the game: quit, links, busy indicator, frame rate.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/log/log.hpp"

namespace tl {

enum class BusyIndicatorStyle { small, large };

class AppServices {
public:
    /// Starts a program that opens a validated link; the default uses
    /// posix_spawnp("xdg-open", link) with no shell in between.
    using LinkOpener = std::function<bool(const std::string& link)>;

    explicit AppServices(Log& log);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Opens `link` when it is a well-formed https:// link; anything else is
    /// refused with a log line. Returns whether the link was handed on.
    bool openLink(std::string_view link);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

    void startBusyIndicator(BusyIndicatorStyle style);
    void stopBusyIndicator() { busy_ = false; }
    bool busyIndicatorShown() const { return busy_; }
    BusyIndicatorStyle busyIndicatorStyle() const { return busyStyle_; }

    /// Frame rate the backend aims for; -1 means the platform default.
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }

private:
    Log& log_;
    LinkOpener opener_;
    bool quitRequested_ = false;
    bool busy_ = false;
    BusyIndicatorStyle busyStyle_ = BusyIndicatorStyle::small;
    int targetFrameRate_ = -1;
};

/// True for "https://host[/path…]" with a host of letters, digits, dots and
/// dashes and no spaces, quotes or control characters anywhere.
bool isSafeHttpsLink(std::string_view link);

/// Opens a link with xdg-open through posix_spawnp; returns whether it started.
bool spawnLinkOpener(const std::string& link);

}  // namespace tl
