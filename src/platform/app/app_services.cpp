// Quit flag, link checking, busy indicator state.
#include "platform/app/app_services.hpp"

#include <cctype>
#include <string>

namespace tl {

// Forwards links to the platform's opener once isSafeHttpsLink accepts them, and records the busy
// indicator's state for others to read.
AppServices::AppServices(Log& log) : AppServices(log, defaultLinkOpener()) {}

AppServices::AppServices(Log& log, LinkOpener& opener) : log_(log), opener_(&opener) {}

bool AppServices::openLink(std::string_view link) {
    if (!isSafeHttpsLink(link)) {
        log_.warning("refused to open link \"" + std::string(link) + "\": only plain https:// links are opened");
        return false;
    }
    if (!opener_->open(std::string(link))) {
        log_.warning("could not start a program to open \"" + std::string(link) + "\"");
        return false;
    }
    return true;
}

void AppServices::startBusyIndicator(BusyIndicatorStyle style) {
    busy_ = true;
    busyStyle_ = style;
}

bool isSafeHttpsLink(std::string_view link) {
    constexpr std::string_view scheme = "https://";
    // The scheme must match in lower case, and at least one character must follow it.
    if (link.size() <= scheme.size() || link.size() > 2048 || link.substr(0, scheme.size()) != scheme) return false;
    const std::string_view rest = link.substr(scheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    // Without a delimiter hostEnd is npos and the host is all of the rest.
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '-' || host.front() == '.') return false;
    for (char c : host) {
        // This also refuses a port or user name, as ':' and '@' are not allowed. The cast matters
        // because isalnum is undefined for negative values.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    }
    // Covers the path and query too, which the host loop did not reach.
    for (char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>') return false;
    }
    return true;
}

}  // namespace tl
