// xdg-open through posix_spawnp, reaped by a waiting thread so the game never blocks on it.
#include "platform/backend/posix/spawn_link_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace tl {

namespace {

// The opener usually hands the link over and exits at once, but it may also run the browser itself
// for as long as the browser stays open, so the wait cannot be on the game thread. Only this pid is
// waited for: other children of the program are left to whoever started them.
void reapWhenDone(pid_t pid) {
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: one look now, and a zombie at worst until the program exits.
        waitpid(pid, nullptr, WNOHANG);
    }
}

}  // namespace

bool SpawnLinkOpener::open(const std::string& link) {
    pid_t pid = 0;
    std::string program = program_;
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    if (posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    reapWhenDone(pid);
    return true;
}

LinkOpener& defaultLinkOpener() {
    static SpawnLinkOpener opener;
    return opener;
}

}  // namespace tl
