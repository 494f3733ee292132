#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Storage.h"

namespace engine {

namespace {

bool g_Active = false;
bool g_Copying = false;
double g_RetryAt = 0;

// clang-format off
EM_JS(int, convoy_storage_is_indexeddb, (const char* path), {
    try {
        const lookup = FS.lookupPath(UTF8ToString(path));
        return lookup.node.mount.type === IDBFS ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Copies the whole mount out; tells convoy_storage_copied how it went.
// clang-format off
EM_JS(void, convoy_storage_copy, (double ticket), {
    FS.syncfs(
        false, function(error) {
            if (error) console.warn("storage: copy to IndexedDB failed", error);
            Module._convoy_storage_copied(ticket, error ? 0 : 1);
        });
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void convoy_storage_copied(double ticket, int ok) {
    g_Copying = false;
    if (ok) {
        Storage::MarkKept(static_cast<Storage::Ticket>(ticket));
        return;
    }
    // Tried again a little later; meanwhile nothing after the last good copy counts as kept.
    g_RetryAt = Time::realtimeSinceStartup() + 1.0;
    Log::Error("storage: progress could not be copied to IndexedDB; trying again");
}

bool WebStorage::Start(const std::string& dataDir) {
    g_Active = convoy_storage_is_indexeddb(dataDir.c_str()) != 0;
    Storage::SetDeferredKeeping(g_Active);
    if (!g_Active)
        Log::Warning("storage: '" + dataDir +
                     "' is not kept in IndexedDB; progress lasts until the page closes");
    return g_Active;
}

void WebStorage::AfterFrame() {
    if (!g_Active || g_Copying || Storage::unkept() == 0) return;
    if (Time::realtimeSinceStartup() < g_RetryAt) return;
    g_Copying = true;
    convoy_storage_copy(static_cast<double>(Storage::lastWrite()));
}

} // namespace engine
