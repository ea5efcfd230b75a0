// std::from_chars of floats and doubles in the general format, for a C++ library that lacks them
// (emscripten's): the number is delimited as from_chars delimits it and read by strtof or strtod,
// which round correctly, in the C locale that a WebAssembly program always has. The errors are those
// of from_chars: invalid_argument when no number starts at First, result_out_of_range when the value
// overflows to an infinity or a number that is not zero underflows to zero (a subnormal result is
// kept), and then Value is left as it was. Natively it is tested against std::from_chars.
#pragma once

#include <charconv>

std::from_chars_result StrtodFromChars(const char* First, const char* Last, float& Value);
std::from_chars_result StrtodFromChars(const char* First, const char* Last, double& Value);
