#pragma once
// Outside programs that judge what the programs wrote (poppler, LibreOffice, ImageMagick, sqlite3,
// node, python) run here, each in a process group of its own under a time limit. At the limit the
// whole group gets TERM and, a grace later, KILL, so that neither a judge that ignores TERM nor a
// worker it left behind holding the output can keep a test waiting; a judge stopped so fails the
// test, named.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace judge {

// How long a judge has to go once told to stop.
inline constexpr int kGraceSeconds = 10;

struct Outcome {
    std::string output;  // what it wrote on its standard output
    int status = -1;     // the wait status, as std::system gives it; -1 when it could not start
    bool hung = false;   // stopped at its limit
};

namespace detail {

using Clock = std::chrono::steady_clock;
constexpr int kTickMilliseconds = 20;

// Whether the shell that runs the judge has ended, without reaping it: its process group stays
// reserved until the leftovers of the group are killed.
inline bool Ended(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Reads what the judge writes until it has ended and closed its output, or until the moment.
inline void ReadUntil(int& out, pid_t pid, Clock::time_point until, std::string& output) {
    char buffer[4096];
    while (Clock::now() < until && (out >= 0 || !Ended(pid))) {
        if (out < 0) {
            ::usleep(kTickMilliseconds * 1000);
            continue;
        }
        pollfd ready{out, POLLIN, 0};
        if (::poll(&ready, 1, kTickMilliseconds) <= 0) continue;
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        ::close(out);
        out = -1;
    }
}

}  // namespace detail

// Runs the shell command line; its standard error goes where the command line says.
inline Outcome Run(const std::string& command, int limitSeconds, int graceSeconds = kGraceSeconds) {
    Outcome outcome;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return outcome;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return outcome;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(pipe[1], STDOUT_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::close(pipe[1]);
    int out = pipe[0];
    const detail::Clock::time_point limit = detail::Clock::now() + std::chrono::seconds(limitSeconds);
    detail::ReadUntil(out, pid, limit, outcome.output);
    if (out >= 0 || !detail::Ended(pid)) {
        outcome.hung = true;
        ::kill(-pid, SIGTERM);
        detail::ReadUntil(out, pid, limit + std::chrono::seconds(graceSeconds), outcome.output);
    }
    // Whatever of the group is left, a worker that outlived its launcher included.
    ::kill(-pid, SIGKILL);
    if (out >= 0) ::close(out);
    while (::waitpid(pid, &outcome.status, 0) < 0 && errno == EINTR) {}
    if (outcome.hung)
        ADD_FAILURE() << "A judge hung past its limit of " << limitSeconds << " s and was killed: " << command;
    return outcome;
}

// An argument as the shell passes it on unchanged.
inline std::string ShellWord(const std::string& argument) {
    std::string word = "'";
    for (const char c : argument) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// What the judge wrote on its standard output; its errors are dropped.
inline std::string Capture(const std::string& command, int limitSeconds) {
    return Run(command + " 2>/dev/null", limitSeconds).output;
}

}  // namespace judge
