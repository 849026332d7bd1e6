#pragma once
// Runs the built `mendora` binary as a user would, for the end-to-end tests.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"

extern char** environ;

namespace desktop::test {

// Beside this test binary, as the build puts every executable in one folder.
inline std::string mendoraBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "mendora").string();
}

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit in time
    std::string errors;
};

// Runs `argv` with its standard error in a file; gives up (and kills it) after a minute.
inline RunResult runProcess(const std::vector<std::string>& argv, const ScratchDir& scratch) {
    const std::string errorsPath = scratch.file("stderr-" + std::to_string(::getpid()) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.errors = "cannot start " + argv[0];
        return result;
    }
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (waited >= 6000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.errors = "timed out";
            return result;
        }
        const timespec tick{0, 10'000'000};
        ::nanosleep(&tick, nullptr);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ScratchDir::read(errorsPath);
    return result;
}

}  // namespace desktop::test
