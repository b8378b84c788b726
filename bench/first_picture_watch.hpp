// Watches the X display for the first picture a program puts on screen: the first damage
// (drawing) reported on a top-level window created after the watch was armed. Measured from
// outside, the game and the floor are timed the same way, up to the moment their first frame
// reaches the display and not to the end of their teardown.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tl {

class FirstPictureWatch {
public:
    /// Connects to $DISPLAY and asks to hear of every new top-level window; see error() when not ready().
    FirstPictureWatch();
    ~FirstPictureWatch();
    FirstPictureWatch(const FirstPictureWatch&) = delete;
    FirstPictureWatch& operator=(const FirstPictureWatch&) = delete;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    /// Forgets windows and drawing seen so far; call just before starting the program.
    void arm();
    /// Seconds from `start` to the first drawing on a window created since arm(), or none when
    /// `timeout` passes first or the connection breaks.
    std::optional<double> waitForFirstPicture(std::chrono::steady_clock::time_point start,
                                              std::chrono::milliseconds timeout);

private:
    /// Handles one event; true when it is the first picture.
    bool handle(xcb_generic_event_t* event);

    xcb_connection_t* connection_ = nullptr;
    std::uint8_t damageEvent_ = 0;
    bool ready_ = false;
    std::string error_;
};

}  // namespace tl
