// Opening links on a Linux desktop: xdg-open started with posix_spawnp, never through a shell.
#pragma once

#include "platform/app/link_opener.hpp"

namespace tl {

class SpawnLinkOpener final : public LinkOpener {
public:
    /// Starts `xdg-open LINK`; the link is one argument, so no text in it runs as a command.
    bool open(const std::string& link) override;
};

}  // namespace tl
