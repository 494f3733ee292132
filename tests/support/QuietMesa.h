#pragma once
// Mesa's software renderer as the GL tests want it, set before the first context loads the
// driver (and inherited by the game processes they start): no rasteriser worker threads,
// which the leak checker can trip over while they wind down at exit, and no shader cache
// written to the home directory.
#include <cstdlib>

namespace testing_support {

inline void UseQuietMesa() {
    ::setenv("LP_NUM_THREADS", "0", 0);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

} // namespace testing_support
