#pragma once
// A PNG read back as 8-bit RGB, for tests that check what a screenshot shows.
#include <cstddef>
#include <string>
#include <vector>

#include <stb_image.h>

namespace testing_support {

struct PngImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // x, y from the top left, as the PNG stores them.
    const unsigned char* At(int x, int y) const {
        return rgb.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   3;
    }
};

inline bool LoadPng(const std::string& path, PngImage& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data,
                   data + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    stbi_image_free(data);
    return true;
}

} // namespace testing_support
