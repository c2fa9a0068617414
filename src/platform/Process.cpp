#include "platform/Process.h"

// Starting a program through posix_spawn with an argument vector, never a shell, so that a name or
// path from a document cannot become a command. A child left to run is reaped by a thread of its
// own; a watched one is asked how it ended by its caller, who need not wait.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Paths.h"

extern char** environ;

namespace platform {
namespace {

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawnattr_t* Attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

// A launcher that finds nothing to hand the work to (xdg-open without a browser) ends at once
// with a failure; a program that does its work stays. This long tells the two apart.
constexpr auto kEarlyExitWindow = std::chrono::milliseconds(750);
constexpr auto kEarlyExitPoll = std::chrono::milliseconds(10);

// The child's wait status when it ended within the window, reaped; none while it still runs.
std::optional<int> EarlyExitStatus(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + kEarlyExitWindow;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(kEarlyExitPoll);
    }
}

// The child's id, started with the arguments exactly as given; none when it cannot start.
std::optional<pid_t> Spawn(std::string_view program, const std::vector<std::string>& arguments) {
    if (program.empty()) return std::nullopt;
    const bool searchPath = LastSeparator(program) == std::string_view::npos;
    std::vector<std::string> texts{searchPath ? Utf8From1252(program) : SystemPath(program)};
    for (const std::string& argument : arguments) texts.push_back(Utf8From1252(argument));
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    const SpawnSetup setup;
    pid_t pid = 0;
    const int result = searchPath
                           ? posix_spawnp(&pid, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environ)
                           : posix_spawn(&pid, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environ);
    if (result != 0) return std::nullopt;
    return pid;
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// A waiting thread collects the exit status of a program that runs on, so that no zombie stays
// behind, without the caller waiting any longer.
void ReapLater(pid_t pid) {
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

constexpr pid_t kNoChild = -1;

}  // namespace

bool StartProgram(std::string_view program, const std::vector<std::string>& arguments) {
    const std::optional<pid_t> pid = Spawn(program, arguments);
    if (!pid) return false;
    if (const std::optional<int> status = EarlyExitStatus(*pid)) return Succeeded(*status);
    ReapLater(*pid);
    return true;
}

std::optional<WatchedProgram> WatchedProgram::Start(std::string_view program,
                                                    const std::vector<std::string>& arguments) {
    const std::optional<pid_t> pid = Spawn(program, arguments);
    if (!pid) return std::nullopt;
    return WatchedProgram(*pid);
}

WatchedProgram::WatchedProgram(WatchedProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, kNoChild)), succeeded_(other.succeeded_) {}

WatchedProgram::~WatchedProgram() {
    if (pid_ != kNoChild) ReapLater(pid_);
}

std::optional<bool> WatchedProgram::Ended() {
    if (pid_ == kNoChild) return succeeded_;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) return std::nullopt;
    // A child that cannot be waited for cannot say how it ended: it counts as failed.
    succeeded_ = done == pid_ && Succeeded(status);
    pid_ = kNoChild;
    return succeeded_;
}

}  // namespace platform
