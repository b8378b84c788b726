// Store links open in a new tab of the browser.
#pragma once

#include "platform/app/link_opener.hpp"

namespace tl {

class WebLinkOpener final : public LinkOpener {
public:
    /// Only https links are handed to the browser; anything else is refused.
    bool open(const std::string& link) override;
};

}  // namespace tl
