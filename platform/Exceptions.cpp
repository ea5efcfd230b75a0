/*
 * Derives the text shown for a caught exception from its runtime type and message.
 */
#include "platform/Exceptions.h"

#include <new>

std::string MessageOf(const std::exception& E)
{
    if (dynamic_cast<const std::bad_alloc*>(&E)) return "Out of memory";
    return E.what();
}

std::string MessageWithFullStop(const std::string& Message)
{
    // Unsigned, so a last byte of a UTF-8 letter counts as above "."; "!" sorts below and stays
    // bare.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}

std::string WithPlace(const std::exception& E, const std::string& Text)
{
    const auto* located = dynamic_cast<const Exception*>(&E);
    return located && !located->Where.empty() ? located->Where + ": " + Text : Text;
}
