/*
 * Checks Format and MulDiv at the ends of the 32-bit range and with input they must refuse. Format
 * fills its directives from a braced list of arguments and throws EConvertError when the two do
 * not match. MulDiv does not throw in these cases: a zero divisor or a quotient that does not fit
 * gives -1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/Exception.h"
#include "framework/SysUtils.h"

using namespace Framework;

TEST(Format, DecimalDirectiveCoversTheWhole32BitRange)
{
    struct Case {
        std::int32_t Value;
        const char* Text;
    };
    // The minimum needs its own row because it has no positive counterpart in 32 bits: negating it
    // before taking its digits would overflow.
    const Case Cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1000000, "1000000"},
        {-1000000, "-1000000"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Format("%d", {C.Value}), C.Text);
}

TEST(Format, MixesTextAndDirectives)
{
    // Arguments are used from left to right: %d takes -3 and %s takes "xy", while %% gives one
    // percent sign and uses up no argument.
    EXPECT_EQ(Format("a%db%sc%%", {std::int64_t{-3}, std::string_view("xy")}), "a-3bxyc%");
    EXPECT_EQ(Format("plain", {}), "plain");
}

TEST(Format, RejectsMismatchedArguments)
{
    // Four ways to fail: no argument for the directive, an integer where a string is due, an
    // unknown directive letter, and a percent sign with nothing after it.
    EXPECT_THROW(Format("%d", {}), EConvertError);
    EXPECT_THROW(Format("%s", {std::int64_t{1}}), EConvertError);
    EXPECT_THROW(Format("%x", {std::int64_t{1}}), EConvertError);
    EXPECT_THROW(Format("50%", {}), EConvertError);
}

TEST(MulDiv, RoundsToNearestHalvesAwayFromZero)
{
    struct Case {
        std::int32_t A, B, C, Expected;
    };
    // The product needs more than 32 bits before the division: 2147483647 * 13 overflows, yet
    // dividing by 13 gives a result that fits. Only the quotient decides about -1, so the minimum
    // times -1, which is 2147483648, is one too large.
    const Case Cases[] = {
        {75, 15, 13, 87},    // 86.54
        {321, 15, 13, 370},  // 370.38
        {-11, 120, 96, -14}, // -13.75
        {5, 1, 2, 3},        // 2.5
        {-5, 1, 2, -3},      // -2.5
        {5, 1, -2, -3},
        {0, 7, 3, 0},
        {7, 3, 0, -1},
        {std::numeric_limits<std::int32_t>::max(), 2, 1, -1},
        {std::numeric_limits<std::int32_t>::max(), 13, 13, std::numeric_limits<std::int32_t>::max()},
        // The negative side reaches one further than the positive side.
        {std::numeric_limits<std::int32_t>::min(), 1, 1, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<std::int32_t>::min(), 7, 7, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<std::int32_t>::max(), -1, 1, -std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<std::int32_t>::min(), -1, 1, -1},
        {std::numeric_limits<std::int32_t>::min(), 1, -1, -1},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(), 1, -1},
        // 65535 * 65537 = 2^32 - 1 and 641 * 6700417 = 2^32 + 1: halves that
        // round onto or just past either end.
        {-65535, 65537, 2, std::numeric_limits<std::int32_t>::min()}, // -2147483647.5
        {65535, 65537, 2, -1},                                       // 2147483647.5
        {-6700417, 641, 2, -1},                                      // -2147483648.5
        {6700417, -641, -2, -1},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MulDiv(C.A, C.B, C.C), C.Expected) << C.A << "*" << C.B << "/" << C.C;
}
