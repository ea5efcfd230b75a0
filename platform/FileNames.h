// File names and whole-file reads for the program's data files (models and bitmaps).
//
// Names are UTF-8 on Linux. The program's names were written for a file system that ignores case, so
// when the exact name is missing, a file in the same folder whose name equals it ignoring case is used:
// ASCII letters and the Cyrillic letters (А-Я, Ё and the other letters of U+0400-U+042F) fold to
// lower case. Only the last part of the path is looked up this way; the folders must match exactly.
// When several files match, the first in byte order of their names is used, so the choice is stable.
#pragma once

#include <string>

// The name to open for Name: Name itself when such a file exists or nothing matches it, otherwise
// the matching file's path.
std::string ResolveFileName(const std::string& Name);

// The two names are equal ignoring the case of ASCII and Cyrillic letters (UTF-8).
bool SameNameIgnoringCase(const std::string& A, const std::string& B);

// Reads the whole file named Name (resolved as above) into Contents in one go. Returns 0, or the
// errno of the failure (a folder gives EISDIR); Contents is then empty.
int ReadWholeFile(const std::string& Name, std::string& Contents);
