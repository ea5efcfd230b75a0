#include "platform/web/StrtodFromChars.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

bool StartsWithIgnoringCase(const char* P, const char* Last, const char* Word)
{
    for (; *Word; ++P, ++Word)
        if (P == Last || (*P | 0x20) != *Word) return false;
    return true;
}

// Where the number that from_chars would read from First ends: an optional "-", then digits with at
// most one ".", and at least one digit, then an exponent when "e" is followed by digits (with a sign
// or not); or "inf", "infinity", "nan" or "nan(...)". First when there is none. NonZero tells whether
// a digit of the mantissa is not 0.
const char* NumberEnd(const char* First, const char* Last, bool& NonZero, bool& Special)
{
    const char* p = First;
    if (p != Last && *p == '-') ++p;
    Special = StartsWithIgnoringCase(p, Last, "inf") || StartsWithIgnoringCase(p, Last, "nan");
    if (Special) return Last;  // strtod finds the end of these words itself
    std::ptrdiff_t digits = 0;
    for (; p != Last && IsDigit(*p); ++p, ++digits) NonZero |= *p != '0';
    if (p != Last && *p == '.')
        for (++p; p != Last && IsDigit(*p); ++p, ++digits) NonZero |= *p != '0';
    if (digits == 0) return First;
    if (p != Last && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent != Last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != Last && IsDigit(*exponent)) {
            while (exponent != Last && IsDigit(*exponent)) ++exponent;
            p = exponent;
        }
    }
    return p;
}

float StringToReal(const char* Text, char** End, float) { return std::strtof(Text, End); }
double StringToReal(const char* Text, char** End, double) { return std::strtod(Text, End); }

template <class Real>
std::from_chars_result ReadReal(const char* First, const char* Last, Real& Value)
{
    bool nonZero = false, special = false;
    const char* end = NumberEnd(First, Last, nonZero, special);
    if (end == First) return {First, std::errc::invalid_argument};
    // strtod needs a terminated string, and must see no more than from_chars would.
    const std::string text(First, end);
    char* textEnd = nullptr;
    const Real value = StringToReal(text.c_str(), &textEnd, Real());
    end = First + (textEnd - text.c_str());
    if (end == First) return {First, std::errc::invalid_argument};
    if (!special && (std::isinf(value) || (value == 0 && nonZero))) return {end, std::errc::result_out_of_range};
    // from_chars gives the one quiet NaN whatever payload "nan(...)" names; strtod keeps it.
    Value = std::isnan(value) ? std::copysign(std::numeric_limits<Real>::quiet_NaN(), value) : value;
    return {end, std::errc()};
}
}  // namespace

std::from_chars_result StrtodFromChars(const char* First, const char* Last, float& Value) { return ReadReal(First, Last, Value); }

std::from_chars_result StrtodFromChars(const char* First, const char* Last, double& Value) { return ReadReal(First, Last, Value); }
