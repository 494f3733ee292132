#pragma once
// Runs the game executable and collects its exit status and output.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct ProcessResult {
    int status = -1;
    std::string output; // stdout and stderr together
};

inline std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// `prefix` runs the game through another command (setpriv, to play an ordinary user).
inline ProcessResult RunConvoy(const std::string& args, const std::string& prefix = "") {
    ProcessResult r;
    const std::string cmd = prefix + ShellQuote(CONVOY_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.output.append(buf.data(), n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Starts the game without waiting for it, its output going to `outputPath`; `environment`
// ("NAME=value ...") is set for it alone. -1 when it cannot be started.
inline pid_t StartConvoy(const std::string& args, const std::string& outputPath,
                         const std::string& environment = {}) {
    const std::string cmd = environment + " exec " + ShellQuote(CONVOY_EXE) + " " + args + " > " +
                            ShellQuote(outputPath) + " 2>&1";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The exit status, or -1 when it did not exit normally. Polls, so the caller can watch.
inline bool ExitedYet(pid_t pid, int& status) {
    int raw = 0;
    const pid_t r = ::waitpid(pid, &raw, WNOHANG);
    if (r == 0) return false;
    status = r == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
}

// Resident memory of a running process in kB; -1 when it cannot be read.
inline long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace testing_support
