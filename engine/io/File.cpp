/*
 * Reads, writes and moves files through POSIX calls and std::filesystem, reporting failure as
 * false plus an optional message instead of throwing filesystem errors. File contents are reached
 * through OpenRegular, which refuses anything but a regular file, and both writers push their
 * bytes out through WriteAll. Each successful write, append, delete or rename ends in
 * Storage::NoteWrite; KeepUnreadable gets this through Rename.
 */
#include "engine/io/File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Takes the error number as an argument because clean-up calls such as close and unlink may
// overwrite errno before the message is built.
void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) *error = what + " '" + path + "': " + std::strerror(err);
}

// Opens without blocking (a pipe with no writer would hold open() for ever) and keeps the
// descriptor only for a regular file.
int OpenRegular(const std::string& path, int flags, std::string* error, const char* what) {
    // The mode 0644 matters only when O_CREAT makes a new file, and the process umask can narrow
    // it further.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // What a pipe without a reader answers to a non-blocking open for writing.
        if (errno == ENXIO) {
            if (error) *error = std::string(what) + " '" + path + "': not a regular file";
        } else {
            SetError(error, what, path, errno);
        }
        return -1;
    }
    // Examines the opened descriptor, not the path, so the answer holds for the very file that
    // will be used. A directory, for instance, opens for reading without error and is turned away
    // here.
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    const int err = errno;
    if (!statted || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error)
            *error = std::string(what) + " '" + path +
                     "': " + (statted ? "not a regular file" : std::strerror(err));
        return -1;
    }
    // Regular files never block; clearing the flag keeps later writes plain.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// write may accept fewer bytes than asked: if it takes 4096 of 10000, the loop goes on with the
// remaining 5904. On failure errno is left set for the caller; empty text succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool File::Occupied(const std::string& path) {
    std::error_code ec;
    // Looks at a link itself instead of following it, so a link that leads nowhere still counts as
    // occupying the path.
    const fs::file_status status = fs::symlink_status(path, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

// `out` is emptied first and again on a later failure, so a caller never sees part of a file. An
// empty file is a success with empty text.
bool File::ReadAllText(const std::string& path, std::string& out, std::string* error, std::size_t maxBytes) {
    out.clear();
    const int fd = OpenRegular(path, O_RDONLY, error, "cannot open");
    if (fd < 0) return false;
    struct stat info {};
    // A file of exactly maxBytes passes; one byte more is refused before anything is read.
    if (::fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        if (error)
            *error = "'" + path + "' is " + std::to_string(info.st_size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " such a file may hold";
        return false;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            SetError(error, "cannot read", path, err);
            out.clear();
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            if (error)
                *error = "'" + path + "' is more than the " + std::to_string(maxBytes) +
                         " bytes such a file may hold";
            out.clear();
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool File::WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    // Beside the target, so both are normally on one file system, which rename requires. A
    // leftover from an interrupted write is truncated on opening.
    const std::string temp = path + ".tmp";
    int fd = OpenRegular(temp, O_WRONLY | O_CREAT | O_TRUNC, error, "cannot create");
    if (fd < 0) return false;
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at missing or partial contents.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, "cannot write", temp, err);
        return false;
    }
    // close can still report a delayed write error, so it is checked while the old file is
    // untouched.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot write", temp, err);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot replace", path, err);
        return false;
    }
    // Make the rename itself durable.
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.json" has no parent part, so the current directory is synced
    // instead.
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is ignored, as the new file is already in place under its final name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Storage::NoteWrite();
    return true;
}

bool File::AppendLine(const std::string& path, const std::string& line, std::string* error) {
    int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, error, "cannot open");
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, line + "\n");
    const int err = errno;
    ::close(fd);
    if (!ok) SetError(error, "cannot append to", path, err);
    if (ok) Storage::NoteWrite();
    return ok;
}

bool File::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    // remove returns false with no error code when nothing was there, so deleting a missing file
    // counts as success.
    if (!fs::remove(path, ec) && ec) {
        if (error) *error = "cannot delete '" + path + "': " + ec.message();
        return false;
    }
    Storage::NoteWrite();
    return true;
}

bool File::Rename(const std::string& from, const std::string& to, std::string* error) {
    // An existing file at `to` is replaced without notice; KeepUnreadable relies on this to drop
    // its oldest copy.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "cannot rename", from, errno);
        return false;
    }
    Storage::NoteWrite();
    return true;
}

bool File::KeepUnreadable(const std::string& path, std::string& kept, std::string* error) {
    const auto copy = [&path](int number) {
        return number == 0 ? path + ".bad" : path + ".bad." + std::to_string(number);
    };
    // Runs from the oldest slot down so that no copy is overwritten before it has moved: with five
    // copies, .bad.3 replaces .bad.4 first, and .bad becomes .bad.1 last, which frees .bad for the
    // new file.
    for (int number = KEPT_UNREADABLE_COPIES - 1; number > 0; --number) {
        const std::string from = copy(number - 1);
        std::error_code ec;
        // A gap in the numbering is skipped.
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        if (!Rename(from, copy(number), error)) return false;
    }
    kept = copy(0);
    return Rename(path, kept, error);
}

bool File::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The non-throwing forms throughout: a user's path may loop, be too long or lie behind a
    // directory nobody may enter.
    std::error_code statError;
    // What exists now decides, not what create_directories returned, so a directory that was
    // already there is a success.
    if (fs::is_directory(path, statError)) return true;
    // The creation error is preferred as the likelier cause; with neither error set, something
    // other than a directory is at the path.
    if (!ec) ec = statError;
    if (error) *error = "cannot create directory '" + path + "': " + (ec ? ec.message() : "not a directory");
    return false;
}

} // namespace engine
