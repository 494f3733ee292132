#pragma once
// `--screenshot FILE --at-frame N`: which rendered frame goes to a PNG.
#include <string>

namespace engine {

struct ScreenshotRequest {
    std::string path; // empty: no screenshot
    long long frame = 1;
    explicit operator bool() const { return !path.empty(); }
};

} // namespace engine
