// A full disk for one writer: it runs in a forked child whose files may not
// grow by a byte, so every write it makes fails as on a full disk.
#pragma once

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// True when the writer gave false, as a writer that noticed the full disk
// does; said gets what it wrote on standard error (a pipe, which has no size
// limit).
inline bool FailsOnAFullDisk(const std::function<bool()>& write, std::string* said = nullptr)
{
    fflush(stdout);
    fflush(stderr);
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], STDERR_FILENO);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        const bool wrote = write();
        fflush(stderr);
        _exit(wrote ? 1 : 0);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    if (said)
        *said = text;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
