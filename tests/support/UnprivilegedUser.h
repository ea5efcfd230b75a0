// For tests of what a user may not read: file permissions do not hold for root.
#pragma once

#include <functional>
#include <string>

// Runs Action as a user without privileges, so that file permissions apply to it: when the tests run
// as root, in a child process that has given up root for the user nobody (65534); otherwise here.
// Returns what Action returns.
std::string AsUnprivilegedUser(const std::function<std::string()>& Action);
