// The errors the program raises and the application reports: each carries the message the user sees.
// A few also carry a place (a file and line) that goes to standard error beside the message.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message, std::string Where = {})
        : std::runtime_error(Message), Where(std::move(Where)) {}
    // Where the error was found, for standard error only ("Tor3.gms:12"); may be empty.
    std::string Where;
};

// File input: "File not found", "File access denied", "Invalid numeric input", ...
class EInOutError : public Exception { using Exception::Exception; };
// A file the bitmap reader cannot open: "Cannot open file %s".
class EFOpenError : public Exception { using Exception::Exception; };
// A file that is not a readable bitmap: "Bitmap image is not valid".
class EInvalidGraphic : public Exception { using Exception::Exception; };
// A list looked up outside its range: "List index out of bounds (%d)".
class EListError : public Exception { using Exception::Exception; };
// An allocation that cannot be made: "Out of memory".
class EOutOfMemory : public Exception { using Exception::Exception; };
// A model whose indices would make drawing read outside its arrays.
class EInvalidModel : public Exception { using Exception::Exception; };

// The platform cannot give the program a window or a display at all; the program cannot go on.
class EPlatformFatal : public std::runtime_error { using std::runtime_error::runtime_error; };

// The message the user is shown for an exception. Memory that runs out inside a library call
// (std::bad_alloc) says "Out of memory", as the program's own EOutOfMemory does; every other
// exception says its own message.
std::string MessageOf(const std::exception& E);
// The message with "." added when its last character sorts after ".", as error boxes show it.
std::string MessageWithFullStop(const std::string& Message);
// Text as standard error shows it: "Where: Text" for an exception that says where it was found,
// Text alone otherwise.
std::string WithPlace(const std::exception& E, const std::string& Text);
