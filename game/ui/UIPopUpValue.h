#pragma once
// A value shown on the canvas at the screen point of a world position: it rises by a fixed
// amount over a fixed time and then goes back to its manager's pool by itself, once its
// staging (if any) has finished too.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/anim/Vector3Lerp.h"
#include "game/flow/StagingBase.h"

// Declared only: the world and UI text headers cannot meet in one file.
namespace engine {
class Text;
} // namespace engine

namespace convoy {

class UIPopUpValueManager;

class UIPopUpValue : public engine::Behaviour {
public:
    // Activates the object, makes `manager` its manager and puts the staging back at rest.
    void Init(UIPopUpValueManager* manager);
    // Shows `value` at `screenPoint` and starts the rise (and the staging).
    void SetValue(const std::string& value, const engine::Vector3& screenPoint, const engine::Vector3& upAmount,
                  float upTime);

    const Vector3Lerp& PosLerp() const { return m_PosLerp; }
    UIPopUpValueManager* Manager() const { return m_Manager.Get(); }

    void Update() override;

    // Editor-set.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<StagingBase> m_Staging;

private:
    Vector3Lerp m_PosLerp;
    engine::Ref<UIPopUpValueManager> m_Manager;
};

} // namespace convoy
