// The page's test hook: window.convoy.state() reads this, so browser tests wait on the game
// (its frame, state machine and stage) rather than on time. Only the page build has it.
// Beyond those four it tells the game time, the squad's place and the writes not yet kept.
#include <emscripten.h>

#include <string>

#include "app/LevelWatcher.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/io/Storage.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/SceneManager.h"
#include "game/character/NeoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameParam.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* convoy_page_state() {
    static std::string text;
    engine::JsonValue j = engine::JsonValue::object();
    j["frame"] = engine::Time::frameCount();
    const convoy::GameManager* game = convoy::GameManager::Instance();
    j["state"] = game ? convoy::app::GameStateName(game->CurrentState()) : "";
    j["stage"] = convoy::GameParam::Instance() ? convoy::GameParam::Instance()->CurrentStage() : 0;
    j["drawCalls"] = engine::RenderStats::LastFrame().drawCalls;
    // Game time (stands still while paused) and where the squad is on the road.
    j["time"] = engine::Time::time();
    if (const auto* squad = engine::FindObjectOfType<convoy::NeoPlayer>()) {
        const engine::Vector3 p = squad->transform().position();
        j["squad"] = {{"x", p.x}, {"z", p.z}};
    }
    // Writes not yet copied to IndexedDB: a reload now would lose them.
    j["unsaved"] = engine::Storage::unkept();
    text = j.dump();
    return text.c_str();
}
