// The known preference keys: each family is in, spelled exactly, and near misses are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "core/pref_keys.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Feeds single keys to keys::isKnownKey with the answer expected for each, then checks the whole
// list from keys::knownKeys against the same function. The rows mix valid keys with near misses,
// so a missing key and a too generous match both show up. Matching is by exact text: letter case,
// spaces and numbers count.
struct KeyCase {
    const char* name;
    const char* key;
    bool known;
};
// The quotes make the trailing space of "Earnings " visible when that case fails.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name << ": \"" << c.key << "\""; }
class KnownKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KnownKey, IsKnownExactlyWhenTheGameUsesIt) { EXPECT_EQ(keys::isKnownKey(GetParam().key), GetParam().known); }

// Numbered families are tried at both ends and just outside: Gun2 and Gun7 are known, Gun1 and
// Gun8 are not; Level2 and Level25 are known, Level1 and Level26 are not.
INSTANTIATE_TEST_SUITE_P(
    Keys, KnownKey,
    ::testing::Values(KeyCase{"Earnings", "Earnings", true}, KeyCase{"Gun", "Gun", true},
                      KeyCase{"SoundFx", "soundfx", true}, KeyCase{"ShotCard", "ShotCard", true},
                      KeyCase{"UsageMark", "Aim", true},
                      KeyCase{"GunOwnedFirst", "Gun2", true}, KeyCase{"GunOwnedLast", "Gun7", true},
                      KeyCase{"Completion", "DuckLevelCompleted", true},
                      KeyCase{"AnimalFlagRabbitCapital", "RabbitLevel8", true},
                      KeyCase{"AnimalFlag", "Boarlevel1", true}, KeyCase{"MapPurchaseFirst", "Level2", true},
                      KeyCase{"MapPurchaseLast", "Level25", true}, KeyCase{"MapFlag", "Bear_Snow_Level2", true},
                      KeyCase{"MapNightFlag", "Staglevel1Night", true},
                      KeyCase{"LowerCase", "earnings", false}, KeyCase{"TrailingSpace", "Earnings ", false},
                      KeyCase{"Empty", "", false}, KeyCase{"GunOne", "Gun1", false},
                      KeyCase{"GunEight", "Gun8", false}, KeyCase{"MapLevelOne", "Level1", false},
                      KeyCase{"MapBeyond", "Level26", false}, KeyCase{"AnimalFlagNine", "Staglevel9", false},
                      KeyCase{"RabbitLowerCase", "Rabbitlevel1", false}),
    testing::CaseName{});

TEST(PrefKeys, EveryKeyIsListedOnceAndIsKnown) {
    const auto& all = keys::knownKeys();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const std::string& key) { return keys::isKnownKey(key); }));
    // 11 single keys, 6 guns, 6 completions, 48 animal flags, 24 map purchases, and the map flags
    // that are not also animal flags.
    EXPECT_GE(all.size(), 11u + 6 + 6 + 48 + 24);
}

}  // namespace
}  // namespace tl
