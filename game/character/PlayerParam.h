#pragma once
// The squad's speeds. ForwardMoveSpeed also turns the stage rows' timings into distances.
namespace convoy {

class PlayerParam {
public:
    float ForwardMoveSpeed() const { return m_ForwardMoveSpeed; }
    float ForwardMoveSpeedMag() const { return m_ForwardMoveSpeedMag; }
    float LeftAndRightMoveSpeed() const { return m_LeftAndRightMoveSpeed; }
    float LeftAndRightMoveSpeedMag() const { return m_LeftAndRightMoveSpeedMag; }
    float FireSpeed() const { return m_FireSpeed; }

    // Editor-set.
    // World units per second, times the magnifier.
    float m_ForwardMoveSpeed = 0.0f;
    float m_ForwardMoveSpeedMag = 0.0f;
    // World units per screen pixel the finger moved in a frame, per second of that frame.
    float m_LeftAndRightMoveSpeed = 0.0f;
    float m_LeftAndRightMoveSpeedMag = 0.0f;
    // Bullet speed given to every unit.
    float m_FireSpeed = 0.0f;
};

} // namespace convoy
