// Every preference key the game reads or writes, by family, with the key builders of the numbered families.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/animal.hpp"

namespace tl::keys {

// Cash and weapons.
/// The player's cash; a cash mirror that finds 0 writes the starting cash.
inline constexpr std::string_view earnings = "Earnings";
/// Selected weapon 1..7; 0 is replaced by 1 by the animal choice and the gun shop.
inline constexpr std::string_view gun = "Gun";

// Sound settings: 1 is on. "Music" 2 stops the music; "FX" other than 1 is off.
inline constexpr std::string_view music = "Music";
inline constexpr std::string_view fx = "FX";
/// 1 lets the settings button click; nothing in the game writes it.
inline constexpr std::string_view soundfx = "soundfx";
/// The card that sums up a hit after the bullet camera: absent or 1 shows it, 2 does not.
inline constexpr std::string_view shotCard = "ShotCard";
inline constexpr int kOff = 2;

// Choice and progress.
/// 0 stag … 5 duck: the level list shown next.
inline constexpr std::string_view selectedAnimal = "SelectedAnimal";
/// Level map progress: marker k (k >= 2) shows when the value is greater than k.
inline constexpr std::string_view lastLevel = "LastLevel";

// Control usage marks, written once by the touch controls and read by nothing.
inline constexpr std::string_view zoom = "Zoom";
inline constexpr std::string_view shoot = "Shoot";
inline constexpr std::string_view aim = "Aim";

/// Cash written when the mirror finds none.
inline constexpr int kStartingCash = 600;
/// Weapon 1 is always owned; it is the stored choice when none is stored.
inline constexpr int kFirstGun = 1;
/// The value of an "on" setting and of a raised flag.
inline constexpr int kOn = 1;

/// "Gun2" … "Gun7" for weapons 2..7 (weapon 1 has no ownership key); empty otherwise.
std::string_view gunOwnedKey(int weapon);

/// "StagLevelCompleted" … "DuckLevelCompleted": highest unlocked level of the animal's list.
std::string_view completionKey(Animal animal);

/// "Staglevel", "RabbitLevel", "Wolflevel", "Boarlevel", "Eaglelevel", "Ducklevel".
std::string_view animalLevelFlagWord(Animal animal);
/// The per-animal level flag, e.g. "RabbitLevel3"; empty for a level outside 1..8.
std::string_view animalLevelFlag(Animal animal, int level);

/// Level map purchase flag "Level2" … "Level25"; empty for level 1 (never bought) and outside 1..25.
std::string mapPurchaseKey(int level);

/// The level map's scene flag groups 1..5, in the order the Play buttons write them; empty outside 1..5.
std::span<const std::string_view> mapFlagGroup(int group);
inline constexpr int kMapFlagGroupCount = 5;

/// Every key above, each family spelled out, once each; a key added above belongs here too.
const std::vector<std::string>& knownKeys();
/// Whether the game reads or writes `key` (case-sensitive): what a save may hold.
bool isKnownKey(std::string_view key);

}  // namespace tl::keys
