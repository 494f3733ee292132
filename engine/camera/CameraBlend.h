#pragma once
// How the brain moves from one live virtual camera to the next.
#include <memory>
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

struct CameraBlendDefinition {
    enum class Style {
        Cut,       // switch at once
        EaseInOut, // smoothstep
        EaseIn,    // slow start, linear end
        EaseOut,   // linear start, slow end
        HardIn,    // slow start, abrupt end
        HardOut,   // abrupt start, slow end
        Linear,
        Custom,    // customCurve, read over [0, 1]
    };

    Style style = Style::EaseInOut;
    float time = 2.0f; // seconds
    AnimationCurve customCurve;

    CameraBlendDefinition() = default;
    CameraBlendDefinition(Style style_, float time_) : style(style_), time(time_) {}

    // Zero for a cut or a non-positive time: such a switch is a camera cut.
    float BlendTime() const { return style == Style::Cut ? 0.0f : Mathf::Max(0.0f, time); }
    // Weight of the incoming camera at progress t in [0, 1].
    float Evaluate(float t) const;
};

// One running blend. The source is a camera or, when a blend is interrupted, the blend that
// was running; both sides keep updating while the blend lasts.
class CameraBlend {
public:
    CameraBlend(VirtualCamera* from, std::unique_ptr<CameraBlend> fromBlend, VirtualCamera& to,
                const CameraBlendDefinition& definition, const CameraState& fromSnapshot);

    // Null when the source is a nested blend, or once the source camera was destroyed.
    VirtualCamera* fromCamera() const { return m_From.Get(); }
    const CameraBlend* fromBlend() const { return m_FromBlend.get(); }
    VirtualCamera* toCamera() const { return m_To.Get(); }

    float duration() const { return m_Duration; }
    float timeInBlend() const { return m_TimeInBlend; }
    // Eased weight of the incoming camera.
    float BlendWeight() const;
    bool IsComplete() const;
    // Either side, including a nested source blend.
    bool Uses(const VirtualCamera& camera) const;

    // The blended state from the cameras' latest states (last known state for a destroyed one).
    CameraState State() const;

private:
    friend class CameraBrain;
    void Advance(float deltaTime);
    const CameraState& FromState() const;

    Ref<VirtualCamera> m_From;
    std::unique_ptr<CameraBlend> m_FromBlend;
    Ref<VirtualCamera> m_To;
    CameraBlendDefinition m_Definition;
    float m_Duration = 0;
    float m_TimeInBlend = 0;
    // Last states seen, for a side whose camera goes away mid-blend.
    mutable CameraState m_FromLast;
    mutable CameraState m_ToLast;
};

} // namespace engine
