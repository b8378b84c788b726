// The rifle table: the shop's labels row by row, labels that agree with the figures behind the bars, the lookups' edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/pref_keys.hpp"
#include "core/rifle_catalogue.hpp"

namespace tl {
namespace {

// Checks the rifle table from two sides. Each row of kRows holds the shop's expected texts and
// price for one rifle, and the parameterized tests look that rifle up by number and compare it,
// first with the row and then with its own numeric figures, so a label and its bar cannot drift
// apart unnoticed. The plain tests at the end cover numbers outside the table and the best figure
// of each statistic.
struct ShopRow {
    int number;
    const char* name;
    const char* zoom;
    const char* power;
    const char* capacity;
    const char* stability;
    int price;
    const char* priceLabel;
};

void PrintTo(const ShopRow& row, std::ostream* os) { *os << "rifle " << row.number << " \"" << row.name << "\""; }

class RifleShopRow : public ::testing::TestWithParam<ShopRow> {};

TEST_P(RifleShopRow, ShowsItsLabelsAndPriceAsTheyStand) {
    const ShopRow& row = GetParam();
    const RifleRecord* r = rifle(row.number);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->number, row.number);
    EXPECT_EQ(r->name, row.name);
    EXPECT_EQ(r->zoomLabel, row.zoom);
    EXPECT_EQ(r->powerLabel, row.power);
    EXPECT_EQ(r->capacityLabel, row.capacity);
    EXPECT_EQ(r->stabilityLabel, row.stability);
    EXPECT_EQ(r->price, row.price);
    EXPECT_EQ(r->priceLabel, row.priceLabel);
}

TEST_P(RifleShopRow, ItsFiguresSayWhatItsLabelsSay) {
    const RifleRecord* r = rifle(GetParam().number);
    ASSERT_NE(r, nullptr);
    // The cast drops the decimals, since std::to_string on a float would give "2.000000"; with 2.0
    // the figure becomes "2 x".
    EXPECT_EQ(std::string(r->zoomLabel), std::to_string(static_cast<int>(r->magnification)) + " x");
    EXPECT_EQ(std::string(r->powerLabel), std::to_string(r->power));
    EXPECT_EQ(std::string(r->capacityLabel), std::to_string(r->capacity));
    EXPECT_EQ(std::string(r->stabilityLabel), std::to_string(r->stabilityMetres) + " m");
    // A price of 0 has an empty label in kRows, so the format with its leading space is checked
    // for paid rifles alone.
    if (r->price > 0) {
        EXPECT_EQ(std::string(r->priceLabel), " $" + std::to_string(r->price));
    }
    ASSERT_FALSE(r->handling.magnifications.empty());
    EXPECT_FLOAT_EQ(r->handling.magnifications.back(), r->magnification) << "the deepest step is the advertised one";
}

TEST_P(RifleShopRow, IsOwnedByItsKeyExceptTheFirst) {
    const int number = GetParam().number;
    // Both sides are booleans, so this holds in both directions: the first gun must have no key,
    // and every other rifle in kRows must have one.
    EXPECT_EQ(keys::gunOwnedKey(number).empty(), number == keys::kFirstGun);
    EXPECT_EQ(rifle(number)->price == 0, number == keys::kFirstGun);
}

const ShopRow kRows[] = {
    {1, "M 24 - Bolt Action", "2 x", "65", "1", "10 m", 0, ""},
    {2, "Dragunov 2015", "4 x", "65", "2", "15 m", 4000, " $4000"},
    {3, "Magnum - Hunter's Edition", "5 x", "70", "3", "25 m", 6000, " $6000"},
    {4, "Scar 35 MOD", "6 x", "85", "4", "25 m", 8000, " $8000"},
    {5, "Scout SSG 07", "8 x", "100", "8", "20 m", 10000, " $10000"},
    {6, "Badger - Hunter's Riffle", "10 x", "105", "6", "35 m", 12000, " $12000"},
    {7, "AR 25 - Eliminator Edition", "12 x", "130", "10", "50 m", 15000, " $15000"},
};

INSTANTIATE_TEST_SUITE_P(Rifles, RifleShopRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ShopRow>& info) {
                             // GoogleTest needs a unique name of letters, digits and underscores
                             // for each case, so the rifle's number is used, not its name with
                             // spaces and dashes.
                             return "Rifle" + std::to_string(info.param.number);
                         });

TEST(RifleCatalogue, LooksUpOnlyRiflesOneToSeven) {
    EXPECT_EQ(rifle(0), nullptr);
    EXPECT_EQ(rifle(8), nullptr);
    EXPECT_EQ(rifle(-1), nullptr);
    EXPECT_EQ(rifles().size(), static_cast<size_t>(kRifleCount));
}

TEST(RifleCatalogue, AFullBarIsTheBestFigureOfEachStatistic) {
    const RifleStatRange best = rifleStatRange();
    EXPECT_FLOAT_EQ(best.magnification, 12.0f);
    EXPECT_EQ(best.power, 130);
    EXPECT_EQ(best.capacity, 10);
    EXPECT_EQ(best.stabilityMetres, 50);
}

}  // namespace
}  // namespace tl
