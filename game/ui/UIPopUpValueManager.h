#pragma once
// Pops values up on the canvas at world positions (a bounded pool of UIPopUpValue): when
// every instance is still rising, a new pop-up is refused rather than made.
#include <memory>
#include <string>

#include "common/pool/SceneObjectPool.h"
#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPopUpValue.h"

namespace convoy {

class UIPopUpValueManager : public SingletonBehaviour<UIPopUpValueManager> {
public:
    using Pool = SceneObjectPool<UIPopUpValue>;

    // Makes the pool from the editor-set template and maximum, so both must be set before
    // the manager wakes.
    void Awake() override;

    // False, with `popUp` null, while usage is not permitted, without a pool or camera, or
    // when the pool is at its maximum.
    bool TryPopUp(const std::string& value, const engine::Vector3& worldPos, UIPopUpValue*& popUp);
    // Back into the pool, deactivated.
    void Release(UIPopUpValue* target);

    const Pool* GetPool() const { return m_Pool.get(); }

    // Editor-set.
    engine::Template<UIPopUpValue> m_UIPopUpValueTemplate;
    int m_NumOfInstanceMax = 10;
    engine::Ref<engine::Camera> m_Camera;
    // Parent of the shown values.
    engine::Ref<engine::RectTransform> m_Destination;
    // Screen pixels the value rises by, and in how many seconds.
    engine::Vector3 m_UpAmount{0.0f, 100.0f, 0.0f};
    float m_UpTime = 0.5f;
    bool UsagePermission = true;

private:
    std::unique_ptr<Pool> m_Pool;
};

} // namespace convoy
