#pragma once
// Which kind of player the built-in player stands in for, chosen with --autoplay=MODEL. The
// models stand in for people in the balance lab: the best player, one who never steers, one
// who drags once to a lane and holds, one who picks gates by coin flip, one who always takes
// the worse gate, one who reacts late, one who wanders.
#include <optional>
#include <string>

namespace convoy::app {

struct PlayerModel {
    enum class Kind {
        Best,   // steers, aims and picks gates as well as it can
        Lazy,   // puts the finger down in the middle and never steers
        Lane,   // one drag to `value` pixels from the middle of a 540-wide screen, then holds
        Gates,  // the best player, but takes the better gate of a row with probability `value`
        Worse,  // the best player, but always takes the worse gate
        Lag,    // the best player, steering on what it saw `value` seconds ago
        Random, // a new random target every `value` seconds, moved to at a thumb's speed
    };
    Kind kind = Kind::Best;
    float value = 0;

    // "best", "lane:-80", "gates:0.5", ...; the form ParsePlayerModel reads back.
    std::string Name() const;
};

// Reads a model's name; on a bad name or parameter returns nullopt and sets `error` to one line.
std::optional<PlayerModel> ParsePlayerModel(const std::string& text, std::string& error);

} // namespace convoy::app
