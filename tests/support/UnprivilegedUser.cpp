/*
 * Runs the action directly, or for root in a forked child that gives up its rights and sends the
 * resulting string back through a pipe.
 */
#include "tests/support/UnprivilegedUser.h"

#include <stdexcept>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

std::string AsUnprivilegedUser(const std::function<std::string()>& Action)
{
    if (geteuid() != 0) return Action();
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a child process");
    if (child == 0) {
        close(ends[0]);
        constexpr uid_t Nobody = 65534;
        // The user goes last: once setuid has succeeded, the process may no longer change its
        // groups.
        const std::string result = setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0
                                       ? Action()
                                       : "cannot give up root";
        const bool written = write(ends[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test program.
        _exit(written ? 0 : 1);
    }
    // While the parent held a write end, read would never report the end of the data.
    close(ends[1]);
    std::string result;
    char buffer[256];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(count));
    close(ends[0]);
    int status = 0;
    // Waiting comes after reading, as a child with more output than the pipe holds would block in
    // write.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process failed";
    return result;
}
