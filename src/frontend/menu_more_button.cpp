// MoreButton: hands the developer page to the link opener.
#include "frontend/menu_more_button.hpp"

#include "platform/app/app_services.hpp"

namespace tl {

void MoreButton::MoreBtn() { app().openLink(link); }

}  // namespace tl
