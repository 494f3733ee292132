// Temporary built-in player placeholder, so --autoplay runs end to end until the real
// player lands: it taps the title and the result button and holds the finger straight
// ahead through the level. It does not steer.
#include "app/AutoPlayer.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "game/flow/GameManager.h"

namespace convoy::app {

namespace {
bool g_Down = false;
FingerEvent g_At;
int g_Wait = 0;
} // namespace

void AutoPlayer::Decide(std::vector<FingerEvent>& out) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const GameManager* game = GameManager::Instance();
    using GS = GameManager::GameState;
    const GS state = game ? game->CurrentState() : GS::None;
    if (g_Down && state != GS::GameWait) {
        out.push_back({FingerEvent::Type::Up, g_At.x, g_At.y});
        g_Down = false;
        return;
    }
    if (g_Wait > 0) {
        --g_Wait;
        return;
    }
    if (state == GS::TitleWait || state == GS::ResultWait) {
        // The result button sits 400 reference pixels above the bottom of a 1080x1920 canvas.
        const float scale = std::min(w / 1080.0f, h / 1920.0f);
        g_At = {FingerEvent::Type::Down, w * 0.5f, h - 400.0f * scale};
        out.push_back(g_At);
        g_Down = true;
        g_Wait = 20;
    } else if (state == GS::GameWait && !g_Down) {
        g_At = {FingerEvent::Type::Down, w * 0.5f, h * 0.7f};
        out.push_back(g_At);
        g_Down = true;
    }
}

} // namespace convoy::app
