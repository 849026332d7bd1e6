#pragma once
// Runs the built `mendora` binary as a user would, for the end-to-end tests.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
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

struct SpawnedProcess {
    pid_t pid = -1;  // -1 when it could not be started
    std::string errorsPath;
};

// Starts `argv` with its standard error in a file and `environment` ("NAME=value") added to
// this process's own, in `workingDir` when one is named.
inline SpawnedProcess spawnProcess(const std::vector<std::string>& argv, const ScratchDir& scratch,
                                   const std::vector<std::string>& environment = {},
                                   const std::string& workingDir = {}) {
    static int runs = 0;
    SpawnedProcess spawned;
    spawned.errorsPath =
        scratch.file("stderr-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, spawned.errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!workingDir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& mine) {
            return entry.substr(0, entry.find('=') + 1) == std::string_view(mine).substr(0, mine.find('=') + 1);
        });
        if (!replaced) {
            env.push_back(*e);
        }
    }
    for (const std::string& e : environment) {
        env.push_back(const_cast<char*>(e.c_str()));
    }
    env.push_back(nullptr);
    if (posix_spawnp(&spawned.pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
        spawned.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

// Waits for a started process; gives up (and kills it) after `seconds`.
inline RunResult waitForProcess(const SpawnedProcess& spawned, int seconds = 60) {
    RunResult result;
    if (spawned.pid < 0) {
        result.errors = "cannot start the process";
        return result;
    }
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = ::waitpid(spawned.pid, &status, WNOHANG);
        if (done == spawned.pid) {
            break;
        }
        if (waited >= seconds * 100) {
            ::kill(spawned.pid, SIGKILL);
            ::waitpid(spawned.pid, &status, 0);
            result.errors = "timed out";
            return result;
        }
        const timespec tick{0, 10'000'000};
        ::nanosleep(&tick, nullptr);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ScratchDir::read(spawned.errorsPath);
    return result;
}

// Runs `argv` with its standard error in a file; gives up (and kills it) after a minute.
inline RunResult runProcess(const std::vector<std::string>& argv, const ScratchDir& scratch,
                            const std::vector<std::string>& environment = {}, const std::string& workingDir = {}) {
    return waitForProcess(spawnProcess(argv, scratch, environment, workingDir));
}

}  // namespace desktop::test
