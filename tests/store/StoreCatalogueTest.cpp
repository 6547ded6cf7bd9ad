#include <gtest/gtest.h>

#include <limits>

#include "store/StoreCatalogue.h"

using namespace vk;

// A price list is outside data: a region's decimals or a price from a broken file must give a
// sane text or none, never an overflow.
TEST(StoreCatalogue, PricesInTheRegionsFormAndNoneForAmountsThatCannotBeShown) {
    struct Case {
        int decimals;
        double amount;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {2, 4.99, "4,99 zł"}, {0, 1200.0, "1 200 zł"}, {2, 0.0, "0,00 zł"}, {3, 1.5, "1,500 zł"},
        {-3, 7.6, "8 zł"},           // negative decimals: whole amounts
        {49, 9.9, "9,9000 zł"},      // more places than a price can hold: the most it can
        {2, -1.0, ""}, {2, nan, ""}, {2, 1e300, ""}, {2, StoreRegion::kMaxPrice * 2, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        StoreRegion region;
        region.pattern = "{0} zł";
        region.decimalSeparator = ",";
        region.thousandsSeparator = " ";
        region.decimals = c.decimals;
        EXPECT_EQ(region.Format(c.amount), c.text) << "decimals " << c.decimals << ", amount " << c.amount;
    }
}
