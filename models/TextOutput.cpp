/*
 * Collects text and numbers in one buffer and passes it to Write whenever an Append fills it.
 */
#include "models/TextOutput.h"

#include <charconv>

void TTextOutput::Append(std::string_view Text)
{
    FBuffer += Text;
    FlushWhenFull();
}

void TTextOutput::Append(char C)
{
    FBuffer += C;
    FlushWhenFull();
}

void TTextOutput::Append(std::int64_t Value)
{
    char digits[24];
    FBuffer.append(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
    FlushWhenFull();
}

void TTextOutput::Append(float Value)
{
    char digits[32];
    FBuffer.append(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
    FlushWhenFull();
}

void TTextOutput::Flush()
{
    // The buffer is cleared only after Write returns; if Write raises, the text stays buffered.
    Write(FBuffer);
    FBuffer.clear();
}

// Swapped with an empty string because clear() may keep the capacity.
void TTextOutput::ReleaseBuffer() { std::string().swap(FBuffer); }

const std::string& TStringOutput::Text()
{
    Flush();
    return FText;
}

void TStringOutput::Write(std::string_view Text) { FText += Text; }
