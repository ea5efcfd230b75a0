// Decimal numbers to floats and doubles as std::from_chars reads them in the general format: the same
// value, the same end and the same error. The desktop's C++ library has them (FromChars.cpp); the
// browser's has neither, and reads them through the C library (web/StrtodFromChars.h), giving the
// same results bit for bit.
#pragma once

#include <charconv>

std::from_chars_result FromChars(const char* First, const char* Last, float& Value);
std::from_chars_result FromChars(const char* First, const char* Last, double& Value);
