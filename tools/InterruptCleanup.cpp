/*
 * Keeps one list of paths for the whole process and removes them from disk when an interrupt
 * arrives. Whatever makes or changes an entry does so inside a TInterruptsHeld scope, so the
 * handler runs either before the change or after it. The handler then puts back the action it
 * displaced and raises the signal again.
 */
#include "tools/InterruptCleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <vector>

namespace {
constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int InterruptCount = sizeof Interrupts / sizeof Interrupts[0];

// First called with the interrupts held, so the list is constructed before a handler can ask for
// it.
std::vector<std::string>& Registered()
{
    static std::vector<std::string> paths;
    return paths;
}
struct sigaction Previous[InterruptCount];

void RemoveRegistered(int Signal)
{
    const int savedErrno = errno;
    const std::vector<std::string>& paths = Registered();
    // Newest first empties a folder before its own turn comes. unlink refuses a folder with EISDIR
    // or EPERM, and rmdir then takes it if empty.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        if (unlink(path->c_str()) != 0 && (errno == EISDIR || errno == EPERM)) rmdir(path->c_str());
    for (int i = 0; i < InterruptCount; ++i)
        if (Interrupts[i] == Signal) sigaction(Signal, &Previous[i], nullptr);
    errno = savedErrno;
    // Delivered again when the handler returns, now to the handler that was there before.
    raise(Signal);
}

// Puts the handler in place for each interrupt that has another one, remembering that one. A signal
// the process was started to ignore (nohup, a background job) stays ignored.
void Install()
{
    struct sigaction action = {};
    action.sa_handler = RemoveRegistered;
    sigemptyset(&action.sa_mask);
    // A second interrupt waits until the removal under way has ended.
    for (const int signal : Interrupts) sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < InterruptCount; ++i) {
        struct sigaction current;
        if (sigaction(Interrupts[i], nullptr, &current) != 0) continue;
        // Without the first test, a second registration would save the handler as its own
        // predecessor, and raise would call it again without end.
        if (current.sa_handler == RemoveRegistered || current.sa_handler == SIG_IGN) continue;
        Previous[i] = current;
        sigaction(Interrupts[i], &action, nullptr);
    }
}

// While it lives, the interrupts wait.
class TInterruptsHeld {
public:
    TInterruptsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : Interrupts) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &FBefore);
    }
    // Restores the mask it found rather than unblocking, so a hold nested in another leaves the
    // signals blocked.
    ~TInterruptsHeld() { sigprocmask(SIG_SETMASK, &FBefore, nullptr); }
    TInterruptsHeld(const TInterruptsHeld&) = delete;
    TInterruptsHeld& operator=(const TInterruptsHeld&) = delete;

private:
    sigset_t FBefore;
};
}  // namespace

int MakeTemporaryFile(std::string& Template)
{
    TInterruptsHeld held;
    // mkstemp writes the name it chose into Template, which is what gets registered.
    const int file = mkstemp(Template.data());
    if (file >= 0) RemoveOnInterrupt(Template);
    return file;
}

int LinkTemporaryFile(const std::string& From, std::string& Template)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random(std::random_device{}());
    // The bounds are inclusive and sizeof counts the closing zero: 63 - 2 = 61, the last of 62
    // letters.
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
    const std::size_t end = Template.size() - 6;
    TInterruptsHeld held;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = end; i < Template.size(); ++i) Template[i] = Letters[letter(random)];
        // linkat never replaces an existing name but fails with EEXIST, the one error worth
        // another try.
        if (linkat(AT_FDCWD, From.c_str(), AT_FDCWD, Template.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            RemoveOnInterrupt(Template);
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

void RemoveOnInterrupt(const std::string& Path)
{
    TInterruptsHeld held;
    Install();
    Registered().push_back(Path);
}

void KeepOnInterrupt(const std::string& Path)
{
    TInterruptsHeld held;
    std::vector<std::string>& paths = Registered();
    const auto found = std::find(paths.rbegin(), paths.rend(), Path);
    // base() lies one past the element, hence next: in {a, b, a}, forgetting a erases index 2 and
    // keeps index 0.
    if (found != paths.rend()) paths.erase(std::next(found).base());
}
