#pragma once
// Runs the game executable and collects its exit status and output.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct ProcessResult {
    int status = -1;
    std::string output; // stdout and stderr together
};

inline std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline ProcessResult RunConvoy(const std::string& args) {
    ProcessResult r;
    const std::string cmd = ShellQuote(CONVOY_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace testing_support
