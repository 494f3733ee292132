#pragma once
// The one-shot effects the game plays; values index the effect data.

namespace convoy::Effect {

enum class EffectType : int {
    Hit = 0,         // a bullet hitting a drum, at the hit point
    ModelChange = 1, // a tank changing its model, under the tank
    LevelUp = 2,     // the squad levelling up, under the squad
    MoneyGet = 3,    // money picked up
    DrumBreak = 4,   // a drum breaking
};

} // namespace convoy::Effect
