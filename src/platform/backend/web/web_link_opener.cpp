// window.open with no opener, so the store page cannot reach back into the game's page.
#include "platform/backend/web/web_link_opener.hpp"

#include <emscripten.h>

namespace tl {

namespace {

EM_JS(int, tl_open_link, (const char* link), {
    const opened = window.open(UTF8ToString(link), '_blank', 'noopener');
    return opened === null ? 0 : 1;
});

}  // namespace

bool WebLinkOpener::open(const std::string& link) {
    if (link.rfind("https://", 0) != 0) return false;
    // A blocked pop-up still counts as handed on: the browser has told the player.
    tl_open_link(link.c_str());
    return true;
}

}  // namespace tl

namespace tl {

// The browser has no programs to start: the links the engine opens before the backend
// hands over its own go to the browser as well.
LinkOpener& defaultLinkOpener() {
    static WebLinkOpener opener;
    return opener;
}

}  // namespace tl
