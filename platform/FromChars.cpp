/*
 * Both overloads forward to the standard library's parser, which ignores the locale and leaves
 * Value unchanged on failure.
 */
#include "platform/FromChars.h"

std::from_chars_result FromChars(const char* First, const char* Last, float& Value)
{
    return std::from_chars(First, Last, Value, std::chars_format::general);
}

std::from_chars_result FromChars(const char* First, const char* Last, double& Value)
{
    return std::from_chars(First, Last, Value, std::chars_format::general);
}
