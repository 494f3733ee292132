#pragma once
// Tells a file replaced whole (a new file renamed over the old one) from one rewritten in place:
// a handle opened on the old file keeps reading the old bytes only in the first case, and the
// path then names another inode. Works for any writer of any file.
#include <functional>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

inline std::string ReadFrom(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

// `path` must exist; `write` must change its contents.
inline ::testing::AssertionResult ReplacesWholeFile(const std::string& path,
                                                    const std::function<void()>& write) {
    const int old = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (old < 0) return ::testing::AssertionFailure() << "cannot open '" << path << "' before the write";
    struct stat before {};
    ::fstat(old, &before);
    const std::string oldText = ReadFrom(old);
    write();
    const std::string throughOldHandle = ReadFrom(old);
    ::close(old);
    struct stat after {};
    if (::stat(path.c_str(), &after) != 0) return ::testing::AssertionFailure() << "'" << path << "' is gone";
    if (after.st_ino == before.st_ino)
        return ::testing::AssertionFailure() << "'" << path << "' was rewritten in place (same inode)";
    if (throughOldHandle != oldText)
        return ::testing::AssertionFailure()
               << "the old file changed under an open handle: '" << throughOldHandle << "'";
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
