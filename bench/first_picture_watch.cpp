// X first-picture watch: SubstructureNotify on the roots for new windows, a damage object on each.
#include "first_picture_watch.hpp"

#include <poll.h>
#include <xcb/damage.h>

#include <cstdlib>

namespace tl {

FirstPictureWatch::FirstPictureWatch() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        error_ = "cannot connect to the X display";
        return;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) {
        error_ = "the X display has no DAMAGE extension";
        return;
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The extension must be told the version the client speaks before its first request.
    free(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screen.rem; xcb_screen_next(&screen)) {
        xcb_change_window_attributes(connection_, screen.data->root, XCB_CW_EVENT_MASK, &mask);
    }
    xcb_flush(connection_);
    ready_ = true;
}

FirstPictureWatch::~FirstPictureWatch() {
    if (connection_) xcb_disconnect(connection_);
}

void FirstPictureWatch::arm() {
    if (!ready_) return;
    // A round trip, so everything the server sent before now is in and can be dropped.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
}

bool FirstPictureWatch::handle(xcb_generic_event_t* event) {
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        // The window cannot have been drawn on yet: its program is still setting it up.
        xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
        return false;
    }
    return type == damageEvent_;
}

std::optional<double> FirstPictureWatch::waitForFirstPicture(std::chrono::steady_clock::time_point start,
                                                             std::chrono::milliseconds timeout) {
    if (!ready_) return std::nullopt;
    const auto deadline = start + timeout;
    pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const bool picture = handle(event);
            free(event);
            if (picture) return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (xcb_connection_has_error(connection_)) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        poll(&display, 1, static_cast<int>(left.count()));
    }
}

}  // namespace tl
