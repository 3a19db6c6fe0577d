#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "framework/streaming/Extended80.h"

using namespace Framework;

namespace {

// The ten bytes of a mantissa (integer bit included) and a sign-and-exponent word.
TExtendedBytes Bytes(std::uint64_t Mantissa, std::uint16_t SignExponent)
{
    TExtendedBytes Result{};
    for (std::size_t I = 0; I < 8; ++I)
        Result[I] = static_cast<std::uint8_t>(Mantissa >> (8 * I));
    Result[8] = static_cast<std::uint8_t>(SignExponent);
    Result[9] = static_cast<std::uint8_t>(SignExponent >> 8);
    return Result;
}

// Bit for bit, so that -0 is not 0.
template <class TFloat>
bool Same(std::optional<TFloat> A, std::optional<TFloat> B)
{
    if (!A || !B)
        return !A && !B;
    if constexpr (sizeof(TFloat) == sizeof(double))
        return std::bit_cast<std::uint64_t>(*A) == std::bit_cast<std::uint64_t>(*B);
    else
        return std::signbit(*A) == std::signbit(*B) && *A == *B;
}

constexpr std::uint64_t One = std::uint64_t{1} << 63; // the integer bit
constexpr std::uint16_t Negative = 0x8000;
constexpr std::uint16_t Bias = 16383;

} // namespace

// Bytes and the long double they stand for, both ways, as the stream reads
// and writes them: the form values are x87 extended wherever they are read.
TEST(Extended80, DecodesAndEncodesEveryKindOfValueBitForBit)
{
    if constexpr (std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "long double cannot hold every row";
    const auto LD = std::numeric_limits<long double>();
    const struct {
        const char* Name;
        TExtendedBytes Bytes;
        long double Value;
    } Cases[] = {
        {"one", Bytes(One, Bias), 1},
        {"minus two", Bytes(One, Negative | (Bias + 1)), -2},
        {"zero", Bytes(0, 0), 0},
        {"negative zero", Bytes(0, Negative), -0.0L},
        {"tenth, rounded at the 64th bit", Bytes(0xCCCCCCCCCCCCCCCD, Bias - 4), 0.1L},
        {"full mantissa", Bytes(One | 1, Bias), 1 + LD.epsilon()},
        {"largest", Bytes(~std::uint64_t{0}, 0x7FFE), LD.max()},
        {"most negative", Bytes(~std::uint64_t{0}, Negative | 0x7FFE), LD.lowest()},
        {"smallest normal", Bytes(One, 1), LD.min()},
        {"largest denormal", Bytes(One - 1, 0), LD.min() - LD.denorm_min()},
        {"denormal", Bytes(12345, Negative), -12345 * LD.denorm_min()},
        {"smallest denormal", Bytes(1, 0), LD.denorm_min()},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_TRUE(Same<long double>(DecodeExtended(Case.Bytes), Case.Value)) << DecodeExtended(Case.Bytes).value_or(NAN);
        EXPECT_EQ(EncodeExtended(Case.Value), Case.Bytes);
    }
}

// Patterns no writer makes but a stream may hold: what they stand for is
// read; infinities and NaNs are refused. Writing an infinity or a NaN, which
// the writer refuses before it gets here, still gives their patterns.
TEST(Extended80, ReadsOddPatternsAndRefusesInfinitiesAndNaNs)
{
    EXPECT_EQ(DecodeExtended(Bytes(One >> 1, Bias)), 0.5L);                          // integer bit clear
    EXPECT_EQ(DecodeExtended(Bytes(One, 0)), std::numeric_limits<long double>::min()); // denormal with it set
    for (std::uint64_t Mantissa : {One, One | 1, One | (One >> 1), std::uint64_t{0}})
        for (std::uint16_t Sign : {std::uint16_t{0}, Negative})
            EXPECT_EQ(DecodeExtended(Bytes(Mantissa, Sign | 0x7FFF)), std::nullopt) << Mantissa;
    EXPECT_EQ(EncodeExtended(std::numeric_limits<long double>::infinity()), Bytes(One, 0x7FFF));
    EXPECT_EQ(EncodeExtended(-std::numeric_limits<long double>::infinity()), Bytes(One, Negative | 0x7FFF));
    EXPECT_EQ(EncodeExtended(std::numeric_limits<long double>::quiet_NaN()), Bytes(One | (One >> 1), 0x7FFF));
}

// Where long double is the 64-bit double, the extra bits round to nearest,
// ties to even, and a value past the largest double is refused.
TEST(Extended80, RoundsToNearestEvenIntoADouble)
{
    const auto D = std::numeric_limits<double>();
    const std::uint16_t DoubleMaxExponent = Bias + 1023;
    const std::uint16_t DoubleDenormMinExponent = Bias - 1074;
    const struct {
        const char* Name;
        TExtendedBytes Bytes;
        std::optional<double> Value;
    } Cases[] = {
        {"tie, down to even", Bytes(One | 0x400, Bias), 1.0},
        {"tie, up to even", Bytes(One | 0xC00, Bias), 1 + 2 * D.epsilon()},
        {"just past a tie", Bytes(One | 0x401, Bias), 1 + D.epsilon()},
        {"carry into the exponent", Bytes(~std::uint64_t{0}, Bias), 2.0},
        {"negative tenth", Bytes(0xCCCCCCCCCCCCCCCD, Negative | (Bias - 4)), -0.1},
        {"largest double", Bytes(0xFFFFFFFFFFFFF800, DoubleMaxExponent), D.max()},
        {"just below the largest's upper tie", Bytes(0xFFFFFFFFFFFFFBFF, DoubleMaxExponent), D.max()},
        {"the largest's upper tie", Bytes(0xFFFFFFFFFFFFFC00, DoubleMaxExponent), std::nullopt},
        {"largest Extended", Bytes(~std::uint64_t{0}, 0x7FFE), std::nullopt},
        {"smallest normal double", Bytes(One, Bias - 1022), D.min()},
        {"denormal double, rounded", Bytes(0xFFFFFFFFFFFFFFFF, Bias - 1023), D.min()},
        {"smallest denormal double", Bytes(One, DoubleDenormMinExponent), D.denorm_min()},
        {"three quarters of it", Bytes(One | (One >> 1), DoubleDenormMinExponent - 1), D.denorm_min()},
        {"half of it: tie to zero", Bytes(One, DoubleDenormMinExponent - 1), 0.0},
        {"just over half of it", Bytes(One | 1, Negative | (DoubleDenormMinExponent - 1)), -D.denorm_min()},
        {"smallest Extended", Bytes(1, Negative), -0.0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto Decoded = DecodeExtendedAs<double>(Case.Bytes);
        EXPECT_TRUE(Same(Decoded, Case.Value)) << (Decoded ? *Decoded : NAN);
        if (Case.Value && *Case.Value != 0) {
            EXPECT_EQ(EncodeExtendedFrom(*Case.Value), EncodeExtended(static_cast<long double>(*Case.Value)));
        }
    }
}

// The x87 unit rounds a long double to a double itself; over a sweep of
// mantissas and exponents around the double's limits the hand-made path
// agrees with it, and every canonical pattern comes back as it went in.
TEST(Extended80, AgreesWithTheHardwareOverASweep)
{
    if constexpr (std::numeric_limits<long double>::digits != 64)
        GTEST_SKIP() << "needs the x87 type to compare with";
    std::uint64_t Random = 0x9E3779B97F4A7C15;
    std::vector<std::uint64_t> Mantissas = {One, One | 1, One | 0x3FF, One | 0x400, One | 0x401, One | 0xC00,
                                            One | 0x7FFFFFFFFF, ~std::uint64_t{0}, 0xCCCCCCCCCCCCCCCD};
    for (int I = 0; I < 24; ++I) {
        Random = Random * 6364136223846793005 + 1442695040888963407;
        Mantissas.push_back(One | Random);
    }
    std::vector<int> Exponents = {1, 2, Bias - 1, Bias, Bias + 1, 0x7FFD, 0x7FFE};
    for (int Around : {Bias - 1022, Bias - 1074, Bias + 1023, Bias - 126, Bias - 149, Bias + 127})
        for (int Step = -3; Step <= 3; ++Step)
            Exponents.push_back(Around + Step);
    int Checked = 0;
    for (std::uint64_t Mantissa : Mantissas)
        for (int Exponent : Exponents)
            for (std::uint16_t Sign : {std::uint16_t{0}, Negative}) {
                const TExtendedBytes Pattern = Bytes(Mantissa, static_cast<std::uint16_t>(Sign | Exponent));
                long double Exact = std::ldexp(static_cast<long double>(Mantissa), Exponent - Bias - 63);
                if (Sign)
                    Exact = -Exact;
                ASSERT_TRUE(Same<long double>(DecodeExtended(Pattern), Exact)) << Mantissa << " " << Exponent;
                ASSERT_EQ(EncodeExtended(Exact), Pattern) << Mantissa << " " << Exponent;

                const double Rounded = static_cast<double>(Exact);
                ASSERT_TRUE(Same(DecodeExtendedAs<double>(Pattern),
                                 std::isinf(Rounded) ? std::nullopt : std::optional<double>(Rounded)))
                    << Mantissa << " " << Exponent;
                const float Narrow = static_cast<float>(Exact);
                const auto AsFloat = DecodeExtendedAs<float>(Pattern);
                ASSERT_EQ(AsFloat.has_value(), !std::isinf(Narrow)) << Mantissa << " " << Exponent;
                if (AsFloat) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(*AsFloat), std::bit_cast<std::uint32_t>(Narrow))
                        << Mantissa << " " << Exponent;
                }
                ++Checked;
            }
    EXPECT_GT(Checked, 1000);
}
