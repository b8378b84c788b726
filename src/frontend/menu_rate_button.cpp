// RateButton: hands its store page to the link opener.
#include "frontend/menu_rate_button.hpp"

#include "platform/app/app_services.hpp"

namespace tl {

void RateButton::RateBtn() { app().openLink(link); }

}  // namespace tl
