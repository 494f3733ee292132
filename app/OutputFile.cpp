/*
 * Wraps one C file handle, which is null whenever the file is closed, and turns failures into
 * one-line messages with the path and the system's reason.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace convoy::app {

// An error here is lost; call Close to learn of it.
OutputFile::~OutputFile() {
    if (m_File) std::fclose(m_File);
}

std::string OutputFile::Failure(const char* what, int err) const {
    return std::string("cannot ") + what + " '" + m_Path + "': " + std::strerror(err);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    std::string ignored;
    // Reopening first closes the previous file and drops its error.
    Close(ignored);
    m_Path = path;
    m_File = std::fopen(path.c_str(), "w");
    if (!m_File) {
        error = Failure("create", errno);
        return false;
    }
    return true;
}

bool OutputFile::Write(std::string_view text, std::string& error) {
    if (!m_File) {
        error = "cannot write '" + m_Path + "': the file is not open";
        return false;
    }
    // Cleared so that a stale code is not reported; EIO fills in when none is set.
    errno = 0;
    // The flush is what reports a full disk; without it the error would wait for close.
    if (std::fwrite(text.data(), 1, text.size(), m_File) != text.size() || std::fflush(m_File) != 0) {
        error = Failure("write", errno ? errno : EIO);
        return false;
    }
    return true;
}

bool OutputFile::Close(std::string& error) {
    if (!m_File) return true;
    errno = 0;
    const bool ok = std::fclose(m_File) == 0;
    // fclose ends the handle even when it fails, so it must not be used again.
    m_File = nullptr;
    if (!ok) error = Failure("close", errno ? errno : EIO);
    return ok;
}

} // namespace convoy::app
