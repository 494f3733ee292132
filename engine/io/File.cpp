#include "engine/io/File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "engine/io/Storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) *error = what + " '" + path + "': " + std::strerror(err);
}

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

bool File::ReadAllText(const std::string& path, std::string& out, std::string* error) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        SetError(error, "cannot open", path, errno);
        return false;
    }
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        SetError(error, "cannot read", path, err);
        out.clear();
        return false;
    }
    return true;
}

bool File::WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create", temp, errno);
        return false;
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, "cannot write", temp, err);
        return false;
    }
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
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Storage::NoteWrite();
    return true;
}

bool File::AppendLine(const std::string& path, const std::string& line, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot open", path, errno);
        return false;
    }
    const bool ok = WriteAll(fd, line + "\n");
    const int err = errno;
    ::close(fd);
    if (!ok) SetError(error, "cannot append to", path, err);
    if (ok) Storage::NoteWrite();
    return ok;
}

bool File::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::remove(path, ec) && ec) {
        if (error) *error = "cannot delete '" + path + "': " + ec.message();
        return false;
    }
    Storage::NoteWrite();
    return true;
}

bool File::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "cannot rename", from, errno);
        return false;
    }
    Storage::NoteWrite();
    return true;
}

bool File::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) return true;
    if (error) *error = "cannot create directory '" + path + "': " + (ec ? ec.message() : "not a directory");
    return false;
}

} // namespace engine
