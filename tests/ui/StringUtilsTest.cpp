/*
 * Runs a table of amounts through FormatCurrency and checks both the returned text and the errors
 * logged on the way, which a log sink collects case by case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "ui/StringUtils.h"

namespace {

using rg::StringUtils;

struct CurrencyCase {
    std::int64_t num;
    // The most decimals shown, not a fixed count: 1000 with 1 gives 1K, while 1234 with 2 gives
    // 1.23K.
    int digit;
    std::string shown;
    bool logsOverflow;
};

TEST(StringUtils, FormatCurrencyTable) {
    const std::vector<CurrencyCase> cases = {
        {0, 1, "0", false},
        {999, 1, "999", false},
        {1000, 1, "1K", false},
        {1500, 1, "1.5K", false},
        {12345, 1, "12.3K", false},
        {999999, 1, "1000K", false},  // rounds up inside the thousands
        {1234567, 1, "1.2M", false},
        {987654321, 1, "987.7M", false},
        {1500, 0, "2K", false},  // half up
        {1234, 2, "1.23K", false},
        {-5, 1, "-5", false},
        {1000000000, 1, "1000000000", true},
        {5000000000LL, 1, "5000000000", true},
    };
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    for (const CurrencyCase& c : cases) {
        errors.clear();
        EXPECT_EQ(StringUtils::FormatCurrency(c.num, c.digit), c.shown) << c.num << " with " << c.digit;
        // Comparing whole lists also fails on a repeated error, or on one logged for an amount the
        // units can hold.
        EXPECT_EQ(errors, c.logsOverflow ? std::vector<std::string>{"超出单位表中的最大单位"}
                                         : std::vector<std::string>{})
            << c.num;
    }
    // The 32-bit overload agrees with the 64-bit one.
    EXPECT_EQ(StringUtils::FormatCurrency(std::int32_t{1500}, 1), "1.5K");
    EXPECT_EQ(StringUtils::FormatCurrency(std::int32_t{2147483647}, 1), "2147483647");
    // The sink refers to the local errors list, so it has to be gone before the test returns.
    engine::Log::ResetSink();
}

}  // namespace
