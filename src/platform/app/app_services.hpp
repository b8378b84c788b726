// Services of the application around the game: quit, links, busy indicator, frame rate.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/app/link_opener.hpp"
#include "platform/log/log.hpp"

namespace tl {

enum class BusyIndicatorStyle { small, large };

class AppServices {
public:
    /// Opens links with the platform's default opener (see defaultLinkOpener()).
    explicit AppServices(Log& log);
    AppServices(Log& log, LinkOpener& opener);

    void quit() { quitRequested_ = true; }
    /// Takes a quit request back, for drivers that play on past one (the soak).
    void cancelQuit() { quitRequested_ = false; }
    bool quitRequested() const { return quitRequested_; }

    /// Hands `link` to the opener when it is a well-formed https:// link;
    /// anything else is refused with a log line, and so is a link the opener
    /// could not start. Returns whether the link was handed on.
    bool openLink(std::string_view link);
    /// The backend hands its own opener in at start-up; `opener` must outlive the use.
    void setLinkOpener(LinkOpener& opener) { opener_ = &opener; }

    /// Whether the run just finished can be watched again (the driver records it): a result
    /// panel offers its "Watch again" button only then.
    void setReplayOffered(bool offered) { replayOffered_ = offered; }
    bool replayOffered() const { return replayOffered_; }
    /// Asks the driver to play the run just finished again, after this frame; a no-op unless offered.
    void requestReplay() { replayRequested_ = replayOffered_; }
    /// Takes the request, once.
    bool takeReplayRequest() { return std::exchange(replayRequested_, false); }

    void startBusyIndicator(BusyIndicatorStyle style);
    void stopBusyIndicator() { busy_ = false; }
    bool busyIndicatorShown() const { return busy_; }
    BusyIndicatorStyle busyIndicatorStyle() const { return busyStyle_; }

    /// Frame rate the backend aims for; -1 means the platform default.
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }

private:
    Log& log_;
    LinkOpener* opener_;
    bool quitRequested_ = false;
    bool replayOffered_ = false;
    bool replayRequested_ = false;
    bool busy_ = false;
    BusyIndicatorStyle busyStyle_ = BusyIndicatorStyle::small;
    int targetFrameRate_ = -1;
};

/// True for "https://host[/path…]" with a host of letters, digits, dots and
/// dashes and no spaces, quotes or control characters anywhere.
bool isSafeHttpsLink(std::string_view link);

}  // namespace tl
