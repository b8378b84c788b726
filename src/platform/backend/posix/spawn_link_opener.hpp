// Opening links on a Linux desktop: xdg-open started with posix_spawnp, never through a shell.
#pragma once

#include <string>

#include "platform/app/link_opener.hpp"

namespace tl {

class SpawnLinkOpener final : public LinkOpener {
public:
    /// `program` is looked up on PATH; tests hand in one of their own.
    explicit SpawnLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    /// Starts `PROGRAM LINK`; the link is one argument, so no text in it runs as a
    /// command. The game does not wait for the program: a thread of its own waits
    /// for it to end and reaps it, so no finished opener lingers as a zombie.
    bool open(const std::string& link) override;

private:
    std::string program_;
};

}  // namespace tl
