// How much of each of its data files the program reads at most: a ".gms" model whole, unless it is
// larger than the program reads at all (then nothing: its size alone is refused); a bitmap as far as
// its picture goes (its headers alone when they are refused). The browser's page fetches no more of a
// file than this, so that a huge file costs no more there than on the desktop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// For the file Name of Size bytes that starts with Start (its first BitmapHeaderBytes bytes, or all of
// it when it is shorter).
std::uint64_t BytesTheProgramReads(std::string_view Name, std::string_view Start, std::uint64_t Size);

// The same for the page's script, which asks before it fetches the rest of a file (platform/web/site).
extern "C" double walkthrough_bytes_to_read(const char* Name, const unsigned char* Start, std::size_t StartLength, double Size);
// How many bytes of a file's start the page gives walkthrough_bytes_to_read: BitmapHeaderBytes.
extern "C" double walkthrough_bytes_to_look_at();
