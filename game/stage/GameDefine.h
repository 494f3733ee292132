#pragma once

namespace convoy {

struct GameDefine {
    // Tank kinds; also the rows of the character table.
    enum class CharacterType : int { Tank_1 = 1, Tank_2 = 2, Tank_3 = 3, Tank_4 = 4, Tank_5 = 5 };

    // Kinds of stage rows.
    enum class ObjectType : int {
        Start = 1,
        Goal = 2,
        Panel_FireRate = 3,
        Panel_Distance = 4,
        Panel_Triple = 5,
        Gimmick_Drum_Tank = 6,
        Item_Money = 7,
        Panel_Tank = 8,
    };
};

} // namespace convoy
