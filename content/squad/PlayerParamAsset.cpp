// The squad's speeds and the touch thresholds, tuned for a portrait phone (540 x 960
// reference) looking down the road from behind the squad.
#include "content/squad/Squad.h"

namespace convoy::content {

std::shared_ptr<const PlayerParam> MakePlayerParam() {
    auto param = std::make_shared<PlayerParam>();
    // World units per second while the finger is held. The stage rows' timings are seconds
    // at this speed, so it also sets how far apart the course's gates and drums stand.
    param->m_ForwardMoveSpeed = 7.0f;
    param->m_ForwardMoveSpeedMag = 1.0f;
    // The sideways step is pixels moved this frame x speed x frame time. At 60 frames a second
    // a drag across the 540-pixel screen moves 540 / 60 x 1.1 = 9.9 units: the 9-unit road
    // with a little to spare, so a thumb's sweep reaches either edge.
    param->m_LeftAndRightMoveSpeed = 1.1f;
    param->m_LeftAndRightMoveSpeedMag = 1.0f;
    // Bullet speed; the squad runs at 7, so shots close on a drum at 29 units a second and
    // cross the longest range (56) in about two seconds.
    param->m_FireSpeed = 36.0f;
    return param;
}

std::shared_ptr<const TouchParam> MakeTouchParam() {
    auto param = std::make_shared<TouchParam>();
    // The defaults suit a 540-pixel-wide screen: a flick is a short, quick stroke of about a
    // twentieth of the width, a swipe a held stroke of about a tenth.
    param->m_FlickMaxTime = 0.3f;
    param->m_FlickMinRange = {30.0f, 30.0f};
    param->m_SwipeMinRange = {50.0f, 50.0f};
    return param;
}

} // namespace convoy::content
