/*
 * Turns the text of a model file into lines, integers and floats by moving one cursor through a
 * copy held in memory. The row readers take a token from NextToken, hand it to the matching Parse
 * function and, after the last value, drop the rest of the line. FText must be filled before the
 * cursor is set, since FPosition and FEnd point into it.
 */
#include "models/GmsReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/FileNames.h"

namespace {
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
// The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and count
// as blank.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

// The messages of the runtime's input/output errors for a file that cannot be opened.
std::string OpenErrorMessage(int Error)
{
    switch (Error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return "File access denied";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error " + std::to_string(Error);
    }
}

// A decimal exponent too large or too small even for a double: infinity or zero of the right sign.
float BeyondDoubleRange(std::string_view Token)
{
    const bool negative = Token.front() == '-';
    const auto exponent = Token.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < Token.size() && Token[exponent + 1] == '-';
    const float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    return negative ? -magnitude : magnitude;
}
}  // namespace

bool ParseGmsInteger(std::string_view Token, std::int32_t& Value)
{
    std::size_t digits = Token.size() > 0 && (Token[0] == '+' || Token[0] == '-') ? 1 : 0;
    if (digits == Token.size()) return false;
    for (std::size_t i = digits; i < Token.size(); ++i)
        if (!IsDigit(Token[i])) return false;
    // from_chars accepts '-' but not '+', so a plus is stepped over. The digit loop has already
    // refused "+-5", which would otherwise read as -5.
    const char* first = Token.data() + (Token[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, Token.data() + Token.size(), Value);
    // 2147483648 passes the digit test but does not fit 32 bits, and is refused here.
    return error == std::errc() && end == Token.data() + Token.size();
}

bool ParseGmsReal(std::string_view Token, float& Value)
{
    const char* p = Token.data();
    const char* end = p + Token.size();
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* number = Token.data() + (Token.size() > 0 && Token[0] == '+' ? 1 : 0);
    int mantissaDigits = 0;
    for (; p < end && IsDigit(*p); ++p) ++mantissaDigits;
    if (p < end && *p == '.')
        for (++p; p < end && IsDigit(*p); ++p) ++mantissaDigits;
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not. Words such
    // as "inf" and "nan" stop here too, though from_chars would take them.
    if (mantissaDigits == 0) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponentDigits = p;
        while (p < end && IsDigit(*p)) ++p;
        if (p == exponentDigits) return false;
    }
    if (p != end) return false;

    // The grammar is checked above; from_chars then rounds the decimal value once, to nearest float.
    const auto [parsed, error] = std::from_chars(number, end, Value, std::chars_format::general);
    if (error == std::errc() && parsed == end) return true;
    if (error != std::errc::result_out_of_range) return false;
    // Out of range leaves Value unset, so the number is read again as a double: "1e-50" fits one
    // and narrows to 0.
    double wide = 0;
    const auto [wideEnd, wideError] = std::from_chars(number, end, wide, std::chars_format::general);
    Value = wideError == std::errc() && wideEnd == end ? static_cast<float>(wide) : BeyondDoubleRange(Token);
    return true;
}

TGmsReader::TGmsReader(const std::string& FileName) : FFileName(FileName)
{
    const int error = ReadWholeFile(FileName, FText);
    if (error != 0) throw EInOutError(OpenErrorMessage(error), FileName);
    FPosition = FText.data();
    FEnd = FPosition + FText.size();
}

TGmsReader::TGmsReader(std::string FileName, std::string Text) : FFileName(std::move(FileName)), FText(std::move(Text))
{
    // Taken from the member after the move, as a short string's bytes can lie inside the string
    // object itself.
    FPosition = FText.data();
    FEnd = FPosition + FText.size();
}

std::string TGmsReader::Where() const { return FFileName + ":" + std::to_string(FNumberLine); }

void TGmsReader::InvalidNumber() const { throw EInOutError("Invalid numeric input", Where()); }

void TGmsReader::ReadLine(std::string& Line)
{
    const char* lineEnd = static_cast<const char*>(std::memchr(FPosition, '\n', FEnd - FPosition));
    const char* textEnd = lineEnd ? lineEnd : FEnd;
    Line.assign(FPosition, textEnd);
    // A CR before the LF belongs to the line end; a CR anywhere else is dropped from the text.
    if (Line.find('\r') != std::string::npos) std::erase(Line, '\r');
    if (lineEnd) {
        FPosition = lineEnd + 1;
        ++FLine;
    } else {
        FPosition = FEnd;
    }
}

std::string_view TGmsReader::NextToken()
{
    while (FPosition < FEnd && IsBlank(*FPosition)) {
        if (*FPosition == '\n') ++FLine;
        ++FPosition;
    }
    // Set after the blanks, which may span several lines, so that an error names the line of the
    // number and not the one where the search began.
    FNumberLine = FLine;
    const char* start = FPosition;
    while (FPosition < FEnd && !IsBlank(*FPosition)) ++FPosition;
    // Empty just at the end of the text. The blank or LF after the token is left for
    // SkipRestOfLine, which would otherwise skip the following line.
    return {start, static_cast<std::size_t>(FPosition - start)};
}

void TGmsReader::SkipRestOfLine()
{
    const char* lineEnd = static_cast<const char*>(std::memchr(FPosition, '\n', FEnd - FPosition));
    if (lineEnd) {
        FPosition = lineEnd + 1;
        ++FLine;
    } else {
        FPosition = FEnd;
    }
}

// With a Count of 2, a line "3" followed by a line "4 x" gives 3 and 4, and the x is skipped.
void TGmsReader::ReadIntegers(std::int32_t* Values, int Count)
{
    for (int i = 0; i < Count; ++i) {
        const std::string_view token = NextToken();
        Values[i] = 0;
        if (!token.empty() && !ParseGmsInteger(token, Values[i])) InvalidNumber();
    }
    SkipRestOfLine();
}

void TGmsReader::ReadReals(float* Values, int Count)
{
    for (int i = 0; i < Count; ++i) {
        const std::string_view token = NextToken();
        Values[i] = 0.0f;
        if (!token.empty() && !ParseGmsReal(token, Values[i])) InvalidNumber();
    }
    SkipRestOfLine();
}
