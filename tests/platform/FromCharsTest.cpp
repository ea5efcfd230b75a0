// The browser's reading of floats and doubles (strtof and strtod where its C++ library has no
// std::from_chars for them) against std::from_chars itself, natively: the same value to the bit, the
// same end and the same error, on the numbers the model files hold and on awkward ones.
#include <bit>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/StrtodFromChars.h"

namespace {
// Values are compared by their bits because == calls 0.0 and -0.0 equal and a NaN different from
// itself.
std::uint32_t Bits(float Value) { return std::bit_cast<std::uint32_t>(Value); }
std::uint64_t Bits(double Value) { return std::bit_cast<std::uint64_t>(Value); }

// Runs both readers over the same characters and compares where they stopped, their error and the
// value.
template <class Real>
void ExpectAsFromChars(const std::string& Text)
{
    const char* first = Text.data();
    const char* last = first + Text.size();
    // Both start from the same value because std::from_chars leaves its output alone when it
    // fails; the comparison of bits then requires StrtodFromChars to leave it alone too.
    Real expected = Real(42), actual = Real(42);
    const std::from_chars_result wanted = std::from_chars(first, last, expected, std::chars_format::general);
    const std::from_chars_result got = StrtodFromChars(first, last, actual);
    // Offsets rather than pointers, so that a failure prints how many characters were read: 1 for
    // "1ex".
    ASSERT_EQ(got.ptr - first, wanted.ptr - first) << '"' << Text << '"';
    ASSERT_EQ(got.ec, wanted.ec) << '"' << Text << '"';
    ASSERT_EQ(Bits(actual), Bits(expected)) << '"' << Text << '"';
}

void ExpectBothAsFromChars(const std::string& Text)
{
    ExpectAsFromChars<float>(Text);
    ExpectAsFromChars<double>(Text);
}

std::string Printed(const char* Format, double Value)
{
    char text[512];
    std::snprintf(text, sizeof text, Format, Value);
    return text;
}

// The decimal value exactly halfway between a float and the next one up: a tie that rounds to even.
std::string HalfwayAbove(float Value)
{
    // A double has 53 significant bits against a float's 24, so it can hold the midpoint of two
    // neighbouring floats. Above the largest float the neighbour is infinity, and the text is then
    // "inf".
    const double next = static_cast<double>(std::nextafter(Value, std::numeric_limits<float>::infinity()));
    return Printed("%.60g", (static_cast<double>(Value) + next) / 2);
}
}  // namespace

TEST(BrowserFromChars, AwkwardTextsReadAsFromCharsReadsThem)
{
    // Several texts are ones strtod takes differently: it accepts "+1" and " 1", which
    // std::from_chars refuses, and reads "0x1p3" as 8 where the general format stops after the
    // "0". Others are ties: 16777217 is 2^24 + 1, halfway between two floats, and 9007199254740993
    // is 2^53 + 1, halfway between two doubles.
    const char* texts[] = {
        "0", "-0", "0.0", "1", "-1", "1.", ".5", "-.5", "1e5", "1E5", "1e+5", "1e-5", "1e", "1e+", "1e-",
        "1ex", "1.5e3x", "12abc", "1,5", "", "-", ".", "-.", "+1", " 1", "e5", "0x1p3", "00012", "1..2",
        "inf", "-inf", "INF", "infinity", "infinit", "nan", "NaN", "nan(123)", "nan(", "-nan",
        "3.4028235e38", "3.40282347e38", "3.4028235677973366e38", "3.4028236e38", "1e39", "-1e39",
        "1.17549435e-38", "1.1754942e-38", "1.4e-45", "7e-46", "7.1e-46", "1e-46", "1e-50", "-1e-50",
        "1.7976931348623157e308", "1.7976931348623159e308", "2.2250738585072014e-308", "4.9e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-400", "1e400",
        "0e999999", "0.000000000000000000000000000000000000000000000000001e-999999", "1e-99999999999",
        "123456789012345678901234567890", "0.1", "0.2", "0.3", "16777217", "16777216.5", "9007199254740993",
    };
    for (const char* text : texts) ExpectBothAsFromChars(text);
    // The digits alone are far beyond a double's range, but with the exponent the value is 1. The
    // next text is the reverse: 400 zeros and then 1e400 make 0.1.
    ExpectBothAsFromChars("1" + std::string(800, '0') + "e-800");
    ExpectBothAsFromChars("0." + std::string(400, '0') + "1e400");
}

TEST(BrowserFromChars, FloatsWrittenAnyWayReadBackAsFromChars)
{
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(20261219);
    std::vector<float> values = {1.0f, 0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), 16777217.0f};
    // Random bits, not random numbers, so that very large, very small and subnormal values all
    // turn up, along with infinities and NaNs.
    for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (float value : values) {
        if (std::isnan(value)) continue;
        // Nine significant digits are enough to give a float back; the shorter formats give nearby
        // values. "%a" writes hexadecimal such as 0x1.8p+1, of which only the leading zero is to
        // be read.
        for (const char* format : {"%.9g", "%.8g", "%.6e", "%.17g", "%.3f", "%a"}) ExpectBothAsFromChars(Printed(format, value));
        if (std::isfinite(value)) ExpectBothAsFromChars(HalfwayAbove(value));
    }
}

TEST(BrowserFromChars, DoublesWrittenAnyWayReadBackAsFromChars)
{
    std::mt19937_64 random(20261219);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isnan(value)) continue;
        // 17 significant digits identify a double, and "%.25e" writes more than that, so the extra
        // digits must be handled as well.
        for (const char* format : {"%.17g", "%.16g", "%.9g", "%.25e"}) ExpectBothAsFromChars(Printed(format, value));
    }
}
