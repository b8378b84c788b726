// How a platform opens a web link outside the game: each backend provides one LinkOpener.
#pragma once

#include <string>

namespace tl {

/// Hands a link to the platform (a browser, a new tab). The link has been
/// checked by AppServices before it gets here.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Returns whether the link was handed on.
    virtual bool open(const std::string& link) = 0;
};

/// The opener of the platform this program is built for, used where none is
/// handed in (unit tests, tools): xdg-open from platform/backend/posix.
LinkOpener& defaultLinkOpener();

}  // namespace tl
