// Files and folders the tool has made but not finished, removed if an interrupt ends it: Ctrl-C
// (SIGINT), SIGTERM or a closed terminal (SIGHUP). The handler is installed when the first path is
// registered; it removes every registered path, the last registered first, then lets the signal
// end the process as it would have (the handler that was there before runs, or the default action).
// A signal that was ignored when the handler came to be installed stays ignored.
// Registering and forgetting hold these signals back, so the handler never sees a list half-changed.
#pragma once

#include <string>

// mkstemp on Template, the new file registered before a signal can come between; returns the file
// descriptor, or -1 with errno set.
int MakeTemporaryFile(std::string& Template);
// Links the file From (a whole file, "/proc/self/fd/N" for one without a name) to a new name made
// from Template as mkstemp makes one, its last six X's replaced; the name is registered before a
// signal can come between. Returns 0, or -1 with errno set.
int LinkTemporaryFile(const std::string& From, std::string& Template);
// Registers a path to remove on an interrupt (a folder is removed when empty).
void RemoveOnInterrupt(const std::string& Path);
// The path is finished, renamed or already removed: an interrupt leaves it alone.
void KeepOnInterrupt(const std::string& Path);
