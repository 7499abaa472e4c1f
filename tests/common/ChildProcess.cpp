// Test code run in a forked child, so that limits, signals or a hang end the child, not the tests.
#include "common/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Forks a child that runs body and sends the text back through a pipe; the parent gathers it until
// the pipe closes, then reads the exit status. Draining comes before waitpid, since a child with
// more text than the pipe holds would block in write and never exit. A failed pipe or fork leaves
// Finished false and its reason in Text.
ChildRun RunInChild(const std::function<std::string()>& body, unsigned watchdogSeconds) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        run.Text = "no pipe";
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        alarm(watchdogSeconds);
        const std::string text = body();
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t put = write(fds[1], text.data() + at, text.size() - at);
            if (put <= 0) {
                _exit(1);
            }
            at += static_cast<std::size_t>(put);
        }
        _exit(0);
    }
    // While the parent held its own write end open, read would wait for ever instead of returning
    // 0 once the child is gone.
    close(fds[1]);
    char buffer[512];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        run.Text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        run.Text = "no child";
        return run;
    }
    run.Finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}
