// The game's own settings that are not player choices: store links and the advert identity, kept in one place.
#pragma once

#include <string_view>

namespace tl::settings {

// Store links. Only plain https:// links are ever opened; the app's link opener refuses
// anything else, so a mistyped setting shows up as one log line, never as a command.

/// The game's page in the store: the main menu's rate button and the exit dialogue's yes button.
inline constexpr std::string_view gameStorePage = "https://timberline.example/store";
/// The maker's page of other games: the more buttons.
inline constexpr std::string_view developerPage = "https://timberline.example/more-games";
/// The rate widget's own page, kept apart from the main menu's rate link so either can move alone.
inline constexpr std::string_view rateWidgetPage = "https://timberline.example/rate";

// Adverts. The default service is offline and never shows anything; these identify the game
// to a service that is started with them.

/// The identifier the advert service is started with.
inline constexpr std::string_view advertGameId = "timberline";
/// Whether the advert service is started in its test mode.
inline constexpr bool advertTestMode = false;

}  // namespace tl::settings
