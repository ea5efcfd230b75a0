// The browser's C++ library reads no floats with std::from_chars: the C library reads them instead.
#include "platform/FromChars.h"

#include "platform/web/StrtodFromChars.h"

std::from_chars_result FromChars(const char* First, const char* Last, float& Value) { return StrtodFromChars(First, Last, Value); }

std::from_chars_result FromChars(const char* First, const char* Last, double& Value) { return StrtodFromChars(First, Last, Value); }
