/*
 * Walks the text of a model file line by line and scans its numbers in place, without copying them
 * out first. StartLine gives the current line a window that ends at FLineLimit, and the scans stay
 * inside it. LineEndFrom finds the end of the line or raises an error when it is too long, and
 * PassLineEnd then opens the next window. SkipToNumber must come before a scan: it crosses blank
 * lines and records the line that Where() reports.
 */
#include "models/GmsTextCursor.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/FromChars.h"

namespace {
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }
}  // namespace

namespace {

// Where a number's token ends: a valid number must be followed by a blank or the end of the file.
const char* TokenEnd(const char* P, const char* End) { return P == End || IsBlank(*P) ? P : nullptr; }

// Powers of ten that a float holds exactly.
constexpr float ExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// A decimal exponent too large or too small even for a double: infinity or zero of the right sign.
float BeyondDoubleRange(bool Negative, bool TinyExponent)
{
    const float magnitude = TinyExponent ? 0.0f : std::numeric_limits<float>::infinity();
    return Negative ? -magnitude : magnitude;
}

// The general case: from_chars rounds the decimal value once, to the nearest float.
bool RealFromChars(const char* First, const char* Last, bool Negative, bool TinyExponent, float& Value)
{
    const auto [end, error] = FromChars(First, Last, Value);
    if (error == std::errc() && end == Last) return true;
    if (error != std::errc::result_out_of_range) return false;
    double wide = 0;
    const auto [wideEnd, wideError] = FromChars(First, Last, wide);
    Value = wideError == std::errc() && wideEnd == Last ? static_cast<float>(wide) : BeyondDoubleRange(Negative, TinyExponent);
    return true;
}
}  // namespace

const char* ScanGmsInteger(const char* P, const char* End, std::int32_t& Value)
{
    const bool negative = P < End && *P == '-';
    if (P < End && (*P == '+' || *P == '-')) ++P;
    const char* digits = P;
    std::uint64_t magnitude = 0;
    // Once above 2^31 the magnitude stops growing, so a long run of digits cannot wrap round to a
    // value that looks valid, yet the whole run is still passed over.
    for (; P < End && IsDigit(*P); ++P)
        if (magnitude <= std::uint64_t(1) << 31) magnitude = magnitude * 10 + static_cast<unsigned>(*P - '0');
    // The negative side reaches one further: -2147483648 is taken, 2147483648 is not.
    if (P == digits || magnitude > (std::uint64_t(1) << 31) - (negative ? 0 : 1)) return nullptr;
    // Negated in 64 bits, because 2147483648 has no signed 32-bit form. "12x" stores 12 here and
    // still returns nullptr.
    Value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
    return TokenEnd(P, End);
}

const char* ScanGmsReal(const char* P, const char* End, float& Value)
{
    const bool negative = P < End && *P == '-';
    if (P < End && (*P == '+' || *P == '-')) ++P;
    const char* number = negative ? P - 1 : P;  // from_chars takes "-" but not "+"

    // The digits are gathered into one integer; with more than 19 of them it may wrap, and only the
    // general path is taken.
    std::uint64_t mantissa = 0;
    const char* integer = P;
    for (; P < End && IsDigit(*P); ++P) mantissa = mantissa * 10 + static_cast<unsigned>(*P - '0');
    std::ptrdiff_t digitCount = P - integer, fraction = 0;
    if (P < End && *P == '.') {
        const char* first = ++P;
        for (; P < End && IsDigit(*P); ++P) mantissa = mantissa * 10 + static_cast<unsigned>(*P - '0');
        fraction = P - first;
        digitCount += fraction;
    }
    if (digitCount == 0) return nullptr;

    int exponent = 0;
    bool tinyExponent = false, exponentFits = true;
    if (P < End && (*P == 'e' || *P == 'E')) {
        ++P;
        tinyExponent = P < End && *P == '-';
        if (P < End && (*P == '+' || *P == '-')) ++P;
        const char* digits = P;
        // Held at 100000 so that further digits cannot overflow the int; exponentFits then sends
        // the number down the general path.
        for (; P < End && IsDigit(*P); ++P)
            if ((exponent = exponent * 10 + (*P - '0')) > 100000) exponentFits = false, exponent = 100000;
        if (P == digits) return nullptr;
        if (tinyExponent) exponent = -exponent;
    }
    // Checked before either path, so "1.5x" is refused with Value untouched.
    const char* end = TokenEnd(P, End);
    if (!end) return nullptr;

    // A mantissa and a power of ten that a float holds exactly give the exact quotient or product,
    // rounded once by the float division or multiplication.
    const std::ptrdiff_t scale = exponent - fraction;
    // Up to 2^24 a float holds every integer. "1.5e3" gives mantissa 15, fraction 1 and scale 3 -
    // 1 = 2, so 15 * 100 = 1500; "-0.125" gives 125 and scale -3, so 125 / 1000 with the sign put
    // back.
    if (digitCount <= 19 && mantissa <= (1u << 24) && exponentFits && scale >= -10 && scale <= 10) {
        float magnitude = static_cast<float>(mantissa);
        magnitude = scale < 0 ? magnitude / ExactPowersOfTen[-scale] : magnitude * ExactPowersOfTen[scale];
        Value = negative ? -magnitude : magnitude;
        return end;
    }
    return RealFromChars(number, end, negative, tinyExponent, Value) ? end : nullptr;
}

bool ParseIntegerToken(std::string_view Token, std::int32_t& Value)
{
    const char* end = Token.data() + Token.size();
    return ScanGmsInteger(Token.data(), end, Value) == end;
}

bool ParseRealToken(std::string_view Token, float& Value)
{
    const char* end = Token.data() + Token.size();
    return ScanGmsReal(Token.data(), end, Value) == end;
}

TGmsTextCursor::TGmsTextCursor(const std::string& FileName) : FFileName(FileName)
{
    TDataFile file;
    int error = file.Open(FileName);
    if (error != 0) throw EInOutError(OpenErrorMessage(error), FileName);
    if (file.Size() > MaxGmsFileSize)
        throw EOutOfMemory("Out of memory", FileName + ": " + std::to_string(file.Size()) +
                                                " bytes, more than a model file may have (" +
                                                std::to_string(MaxGmsFileSize) + ")");
    error = file.ReadStart(file.Size(), FBytes);
    if (error != 0) throw EInOutError(OpenErrorMessage(error), FileName);
    // FEnd has to be set before StartLine, which measures the first window against it.
    FEnd = FBytes.View().data() + FBytes.View().size();
    StartLine(FBytes.View().data());
}

std::string TGmsTextCursor::Where() const { return FFileName + ":" + std::to_string(FNumberLine); }

void TGmsTextCursor::InvalidNumber() const { throw EInOutError("Invalid numeric input", Where()); }

void TGmsTextCursor::StartLine(const char* Start)
{
    FPosition = FLineStart = Start;
    // The 2 leaves room for CR and LF: with a limit of 10 bytes the window is 12, so a line of 10
    // bytes still has its LF inside.
    FLineLimit = Start + std::min<std::size_t>(FEnd - Start, MaxGmsLineLength + 2);
}

// P must lie in the current window. The length is counted from FLineStart, so the part of the line
// already read counts too.
const char* TGmsTextCursor::LineEndFrom(const char* P) const
{
    const char* lineFeed = static_cast<const char*>(std::memchr(P, '\n', FLineLimit - P));
    const char* end = lineFeed ? lineFeed : FLineLimit;
    const std::size_t length = (end - FLineStart) - (lineFeed && lineFeed > FLineStart && lineFeed[-1] == '\r' ? 1 : 0);
    // No LF in a window that stops short of the file's end means the line goes on. The length test
    // catches what the spare 2 bytes let in: with a limit of 10, 11 bytes and a bare LF fit the
    // window but are too long.
    if ((!lineFeed && end != FEnd) || length > MaxGmsLineLength)
        throw EInOutError("Invalid numeric input", FFileName + ":" + std::to_string(FLine) + ": a line longer than " +
                                                       std::to_string(MaxGmsLineLength) + " bytes");
    return end;
}

void TGmsTextCursor::PassLineEnd(const char* End)
{
    // A last line without an LF keeps its line number. Its window ends at FEnd, so a later
    // ReadLine finds an empty line.
    if (End == FEnd) {
        FPosition = FEnd;
        return;
    }
    ++FLine;
    StartLine(End + 1);
}

void TGmsTextCursor::ReadLine(std::string& Line)
{
    const char* end = LineEndFrom(FPosition);
    Line.assign(FPosition, end);
    // A CR before the LF belongs to the line end; a CR anywhere else is dropped from the text.
    if (Line.find('\r') != std::string::npos) std::erase(Line, '\r');
    PassLineEnd(end);
}

bool TGmsTextCursor::SkipToNumber()
{
    for (;;) {
        while (FPosition < FLineLimit && *FPosition != '\n' && IsBlank(*FPosition)) ++FPosition;
        if (FPosition < FLineLimit && *FPosition != '\n') break;
        // The cursor is at an LF or at the window's end; a line whose blanks run on past the
        // window raises its error here.
        const char* end = LineEndFrom(FPosition);
        if (end == FEnd) {
            FPosition = FEnd;
            break;
        }
        PassLineEnd(end);
    }
    FNumberLine = FLine;
    return FPosition < FEnd;
}

void TGmsTextCursor::SkipRestOfLine() { PassLineEnd(LineEndFrom(FPosition)); }

void TGmsTextCursor::ReadIntegers(std::int32_t* Values, int Count)
{
    for (int i = 0; i < Count; ++i) {
        Values[i] = 0;
        if (!SkipToNumber()) continue;
        // A number cut off by the window's end scans as complete, but the next SkipToNumber or
        // SkipRestOfLine then raises the long-line error.
        FPosition = ScanGmsInteger(FPosition, FLineLimit, Values[i]);
        if (!FPosition) InvalidNumber();
    }
    SkipRestOfLine();
}

void TGmsTextCursor::ReadReals(float* Values, int Count)
{
    for (int i = 0; i < Count; ++i) {
        Values[i] = 0.0f;
        if (!SkipToNumber()) continue;
        FPosition = ScanGmsReal(FPosition, FLineLimit, Values[i]);
        // The failed scan has left the cursor null, so the error must come before anything uses
        // it; its text needs just FFileName and FNumberLine.
        if (!FPosition) InvalidNumber();
    }
    SkipRestOfLine();
}
