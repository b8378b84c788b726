// xdg-open through posix_spawnp, reaped without blocking the game.
#include "platform/backend/posix/spawn_link_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tl {

bool SpawnLinkOpener::open(const std::string& link) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // The opener hands the link over and exits quickly; do not wait for it.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

LinkOpener& defaultLinkOpener() {
    static SpawnLinkOpener opener;
    return opener;
}

}  // namespace tl
