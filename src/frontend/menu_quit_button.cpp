// QuitButton: asks the application to end.
#include "frontend/menu_quit_button.hpp"

#include "platform/app/app_services.hpp"

namespace tl {

void QuitButton::QuitGame() { app().quit(); }

}  // namespace tl
