/*
 * Shows values at world positions using a pool of limited size. TryPopUp projects the position,
 * then prepares, starts and parents an instance; the instance later calls Release itself when it
 * has finished.
 */
#include "game/ui/UIPopUpValueManager.h"

namespace convoy {

void UIPopUpValueManager::Awake() {
    SingletonBehaviour::Awake();
    // The maximum also serves as the default capacity.
    m_Pool = std::make_unique<Pool>(m_UIPopUpValueTemplate, m_NumOfInstanceMax, m_NumOfInstanceMax);
}

bool UIPopUpValueManager::TryPopUp(const std::string& value, const engine::Vector3& worldPos, UIPopUpValue*& popUp) {
    popUp = nullptr;
    if (!UsagePermission || !m_Pool) return false;
    // Checked before an instance is taken, so a missing camera cannot strand one as handed out.
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return false;
    UIPopUpValue* instance = m_Pool->GetInstance();
    if (!instance) return false;

    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(worldPos);
    // Init activates the instance and gives it this manager, which its Update needs in order to
    // return itself.
    instance->Init(this);
    instance->SetValue(value, screenPoint, m_UpAmount, m_UpTime);
    engine::RectTransform* destination = m_Destination.Get();
    // Without a destination the parent is null.
    instance->transform().SetParent(destination ? &destination->transform() : nullptr, false);
    popUp = instance;
    return true;
}

void UIPopUpValueManager::Release(UIPopUpValue* target) {
    if (!target || !m_Pool) return;
    m_Pool->Release(target);
    if (m_Pool->IsAlive(target)) target->sceneObject().SetActive(false);
}

} // namespace convoy
