// OnMenuNotify: the back key quits; the two scene operations log and ask for their scene.
#include "frontend/menu_notify.hpp"

#include "platform/scene/game_context.hpp"

namespace tl {

void OnMenuNotify::PlayGame() {
    context().setTimeScale(1.0f);
    log().info("PlayGame");
    context().loadScene("Levels");
}

void OnMenuNotify::dispMenu() {
    log().info("dispMenu");
    context().loadScene("mainmenu");
}

void OnMenuNotify::ExitGame() { app().quit(); }

void OnMenuNotify::onUpdate() {
    if (input().keyPressed(Key::escape)) app().quit();
}

}  // namespace tl
