#pragma once
// The game in a browser page: a WebGL 2 context on the page's full-page canvas with the GL
// backend, Web Audio for the mixer, the page's touches and mouse (WebInput), vibration through
// navigator.vibrate, and the data directory copied to IndexedDB (WebStorage). The browser
// calls each frame (requestAnimationFrame), so Start returns at once; `finished` is called
// when the game quits or the loop's shouldStop says so. The drawing buffer follows the
// canvas's size times the device pixel ratio, and the safe area the page's safe-area insets.
#include <functional>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/RunPlatform.h"

namespace engine {

class WebPlatform {
public:
    // `fixedFrameTime`: every frame advances by loop.frameDt, however long it really took.
    static void Start(const HeadlessPlatform::Config& loop, bool fixedFrameTime,
                      std::function<void(const PlatformRun&)> finished);
};

} // namespace engine
