/*
 * Works out from a data file's name, size and first bytes how much of it is worth reading, and
 * passes the answer through a C interface as well.
 */
#include "app/DataFileBounds.h"

#include <algorithm>
#include <exception>

#include "models/GmsTextCursor.h"
#include "platform/BitmapHeader.h"

namespace {
bool EndsWith(std::string_view Text, std::string_view End)
{
    return Text.size() >= End.size() && Text.substr(Text.size() - End.size()) == End;
}
}  // namespace

std::uint64_t BytesTheProgramReads(std::string_view Name, std::string_view Start, std::uint64_t Size)
{
    if (EndsWith(Name, ".gms")) return Size > MaxGmsFileSize ? 0 : Size;
    try {
        return CheckedPictureLength(Start, Size);
    } catch (const std::exception&) {
        // The headers were refused; a file shorter than them is limited to its own size.
        return std::min<std::uint64_t>(Size, BitmapHeaderBytes);
    }
}

double walkthrough_bytes_to_read(const char* Name, const unsigned char* Start, std::size_t StartLength, double Size)
{
    const std::string_view start(reinterpret_cast<const char*>(Start), StartLength);
    // A double holds whole numbers exactly up to 2^53.
    return static_cast<double>(BytesTheProgramReads(Name, start, static_cast<std::uint64_t>(Size)));
}

double walkthrough_bytes_to_look_at() { return static_cast<double>(BitmapHeaderBytes); }
