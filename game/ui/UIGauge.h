#pragma once
// A bar that follows a world object on screen (a health or charge gauge over a unit).
// Scene content may use it; the game itself drives none.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace convoy {

class UIGauge : public engine::Behaviour {
public:
    // The engine call in which the gauge follows its target.
    enum class UpdateType : int { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    // The bar's fill amount.
    void SetValue(float value);
    // The setters store the value and, while following with both camera and target, follow at once.
    void SetCamera(engine::Camera* camera);
    void SetTarget(engine::Transform* target);
    void SetUpdateType(UpdateType updateType);
    // Changes nothing unless both camera and target are set.
    void SetFollowActive(bool isActive);
    // Moves the gauge to the target's screen position, keeping its own z.
    void Follow();
    bool IsFollowActive() const { return m_IsFollowActive; }

    engine::Image* Bar() const { return m_Bar.Get(); }
    UpdateType GetUpdateType() const { return m_UpdateType; }
    // Editor-set.
    void SetBar(engine::Image* bar) { m_Bar = bar; }

    // Empties the bar.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    bool HasCameraAndTarget() const { return m_Camera && m_FollowUpTarget; }

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Image> m_Bar;
    engine::Ref<engine::Transform> m_FollowUpTarget;
    UpdateType m_UpdateType = UpdateType::Update;
    bool m_IsFollowActive = false;
};

} // namespace convoy
