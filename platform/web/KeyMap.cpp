// Keypad digits keep their own codes (96 to 105), so only the main keyboard's digits are 48 to 57.
// Left and right Shift, Ctrl and Alt give the one code of their kind.
#include "platform/web/KeyMap.h"

#include <algorithm>
#include <iterator>

namespace {
// A key whose code follows from no pattern in its name; keys with a pattern are computed in
// VirtualKeyFromCode and have no row here.
struct TNamedKey {
    std::string_view Code;
    std::uint16_t Key;
};

// Rows are matched by the whole name, so their order does not matter. Meta and OS are two browser
// names for the same pair of keys.
constexpr TNamedKey NamedKeys[] = {
    {"Space", 0x20}, {"ArrowLeft", 0x25}, {"ArrowUp", 0x26}, {"ArrowRight", 0x27}, {"ArrowDown", 0x28},
    {"Enter", 0x0D}, {"NumpadEnter", 0x0D}, {"Escape", 0x1B}, {"Backspace", 0x08}, {"Tab", 0x09},
    {"ShiftLeft", 0x10}, {"ShiftRight", 0x10}, {"ControlLeft", 0x11}, {"ControlRight", 0x11},
    {"AltLeft", 0x12}, {"AltRight", 0x12}, {"MetaLeft", 0x5B}, {"OSLeft", 0x5B}, {"MetaRight", 0x5C},
    {"OSRight", 0x5C}, {"ContextMenu", 0x5D}, {"Pause", 0x13}, {"CapsLock", 0x14}, {"PageUp", 0x21},
    {"PageDown", 0x22}, {"End", 0x23}, {"Home", 0x24}, {"PrintScreen", 0x2C}, {"Insert", 0x2D},
    {"Delete", 0x2E}, {"NumpadMultiply", 0x6A}, {"NumpadAdd", 0x6B}, {"NumpadSubtract", 0x6D},
    {"NumpadDecimal", 0x6E}, {"NumpadDivide", 0x6F}, {"NumLock", 0x90}, {"ScrollLock", 0x91},
    {"Semicolon", 0xBA}, {"Equal", 0xBB}, {"Comma", 0xBC}, {"Minus", 0xBD}, {"Period", 0xBE},
    {"Slash", 0xBF}, {"Backquote", 0xC0}, {"BracketLeft", 0xDB}, {"Backslash", 0xDC},
    {"BracketRight", 0xDD}, {"Quote", 0xDE}, {"IntlBackslash", 0xE2},
};

// The code after Prefix when it is one character in First..Last; 0 otherwise.
char OneAfter(std::string_view Code, std::string_view Prefix, char First, char Last)
{
    // The length is tested first, so back() has a character to give and longer names such as
    // "NumpadAdd" fail at once.
    if (Code.size() != Prefix.size() + 1 || Code.substr(0, Prefix.size()) != Prefix) return 0;
    const char c = Code.back();
    // "Digit0" gives the character '0', which is 48 and so still counts as found in the callers'
    // tests.
    return c >= First && c <= Last ? c : 0;
}

// "F1" to "F12".
int FunctionKeyNumber(std::string_view Code)
{
    // Two or three characters: a lone "F" has no number to read.
    if (Code.size() < 2 || Code.size() > 3 || Code[0] != 'F') return 0;
    int number = 0;
    for (char c : Code.substr(1)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    // The test for a leading '0' refuses "F05", which would otherwise read as 5; "F13" falls to
    // the range.
    return Code[1] != '0' && number >= 1 && number <= 12 ? number : 0;
}
}  // namespace

std::uint16_t VirtualKeyFromCode(std::string_view Code)
{
    if (const char letter = OneAfter(Code, "Key", 'A', 'Z')) return static_cast<std::uint16_t>(letter);
    if (const char digit = OneAfter(Code, "Digit", '0', '9')) return static_cast<std::uint16_t>(digit);
    // "Numpad7" gives 0x60 + 7, which is 103.
    if (const char digit = OneAfter(Code, "Numpad", '0', '9')) return static_cast<std::uint16_t>(0x60 + (digit - '0'));
    // Numbers start at 1, hence the subtraction: "F5" gives 0x74.
    if (const int number = FunctionKeyNumber(Code)) return static_cast<std::uint16_t>(0x70 + number - 1);
    const auto named = std::find_if(std::begin(NamedKeys), std::end(NamedKeys), [&](const TNamedKey& K) { return K.Code == Code; });
    return named == std::end(NamedKeys) ? 0 : named->Key;
}
