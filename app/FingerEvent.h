#pragma once
// One event of the player's finger as the launcher feeds it to the game: from a script,
// from the built-in player, or recorded for a replay.
namespace convoy::app {

struct FingerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    // Screen pixels of the headless screen, origin top-left, y down (as a window reports
    // them and as scripts are written).
    float x = 0;
    float y = 0;
};

} // namespace convoy::app
