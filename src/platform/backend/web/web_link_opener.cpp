// window.open with no opener, so the store page cannot reach back into the game's page.
#include "platform/backend/web/web_link_opener.hpp"

#include <emscripten.h>

namespace tl {

namespace {

EM_JS(void, tl_open_link, (const char* link), { window.open(UTF8ToString(link), '_blank', 'noopener'); });

}  // namespace

bool WebLinkOpener::open(const std::string& link) {
    if (link.rfind("https://", 0) != 0) return false;
    // Handed on either way: without an opener the browser says nothing of a blocked pop-up,
    // and it tells the player itself.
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
