#include "bot/ForkedRun.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace bot {

std::optional<std::string> runForked(const std::function<void(std::string& out)>& attempt) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        std::string out;
        attempt(out);
        for (std::size_t sent = 0; sent < out.size();) {
            const ssize_t n = write(fds[1], out.data() + sent, out.size() - sent);
            if (n <= 0) _exit(1);
            sent += static_cast<std::size_t>(n);
        }
        // No destructors, no exit handlers: the copy neither closes what the
        // parent still holds open (the settings store) nor flushes its buffers.
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[65536];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace bot
