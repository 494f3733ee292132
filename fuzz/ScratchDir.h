#pragma once
// One directory per fuzzing process, emptied before each input and removed at exit: the files
// an input writes never meet the next input's, and parallel fuzzers never share one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace convoy::fuzz {

class ScratchDir {
public:
    // The process's directory, empty.
    static const std::filesystem::path& Fresh() {
        static const std::filesystem::path root = Make();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root, ec))
            std::filesystem::remove_all(entry.path(), ec);
        return root;
    }

    static void Write(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Whether a file of `dir` other than `except` holds exactly `bytes`: an unreadable player
    // file kept aside before a fresh one replaced it.
    static bool KeptAside(const std::filesystem::path& dir, const std::string& except,
                          std::string_view bytes) {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename() != except && entry.is_regular_file() && Read(entry.path()) == bytes)
                return true;
        return false;
    }

private:
    static std::filesystem::path Make() {
        // /dev/shm keeps the many small writes off the disk where there is one.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        const std::filesystem::path dir = base / ("convoy-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        s_Root = dir;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(s_Root, ignored);
        });
        return dir;
    }
    static inline std::filesystem::path s_Root;
};

} // namespace convoy::fuzz
