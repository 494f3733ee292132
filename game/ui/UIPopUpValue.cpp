/*
 * Plays one pop-up from Init through SetValue to its own return to the manager. Init must come
 * first: its Revert would undo a staging that SetValue had already started.
 */
#include "game/ui/UIPopUpValue.h"

#include "engine/ui/Text.h"
#include "game/ui/UIPopUpValueManager.h"

namespace convoy {

void UIPopUpValue::Init(UIPopUpValueManager* manager) {
    sceneObject().SetActive(true);
    m_Manager = manager;
    if (StagingBase* staging = m_Staging.Get()) staging->Revert();
}

void UIPopUpValue::SetValue(const std::string& value, const engine::Vector3& screenPoint,
                            const engine::Vector3& upAmount, float upTime) {
    if (engine::Text* text = m_Text.Get()) text->SetText(value);
    transform().SetPosition(screenPoint);
    // From (200, 300, 0) with a rise of (0, 100, 0), the value ends at (200, 400, 0).
    m_PosLerp.Start(screenPoint, screenPoint + upAmount, upTime, nullptr);
    if (StagingBase* staging = m_Staging.Get()) staging->StartStaging();
}

void UIPopUpValue::Update() {
    if (m_PosLerp.IsLerp()) {
        m_PosLerp.Update();
        transform().SetPosition(m_PosLerp.Value());
        // The frame that finishes the rise also leaves here, so release comes on a later Update at
        // the earliest.
        return;
    }
    const StagingBase* staging = m_Staging.Get();
    if (staging && staging->InStaging()) return;
    if (UIPopUpValueManager* manager = m_Manager.Get())
        manager->Release(this);
    else
        sceneObject().SetActive(false); // its manager is gone: at least stop showing
}

} // namespace convoy
