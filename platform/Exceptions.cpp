#include "platform/Exceptions.h"

#include <new>

std::string MessageOf(const std::exception& E)
{
    if (dynamic_cast<const std::bad_alloc*>(&E)) return "Out of memory";
    return E.what();
}

std::string MessageWithFullStop(const std::string& Message)
{
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}
