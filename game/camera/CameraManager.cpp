/*
 * Switches cameras by changing priorities and reports when the resulting blend has settled.
 * SetMode picks the row, stores the end callback and sets the brain's blend. The brain's
 * activation event then raises a flag, which Update polls until blending is over. Before that can
 * happen, the first cut event must have swapped the cut listener for the activation listener.
 */
#include "game/camera/CameraManager.h"

#include <algorithm>

namespace convoy {

engine::Camera* CameraManager::OutputCamera() const {
    engine::CameraBrain* brain = m_Camera.Get();
    return brain ? brain->OutputCamera() : nullptr;
}

void CameraManager::SetMode(CameraMode cameraMode, ChangeEndCallback changeEndCallback) {
    // A mode without a live camera leaves the current camera, the pending callback and the blend
    // untouched.
    if (!TrySetMode(cameraMode)) return;
    // Only one callback is held: a second switch before the first has settled discards the first
    // one's callback.
    m_ChangeEndCallback = std::move(changeEndCallback);
    SetBlend(m_DefaultBlendStyle, m_DefaultBlandTime);
}

void CameraManager::SetMode(CameraMode cameraMode, BlendStyle blendStyle, float blendTime,
                            ChangeEndCallback changeEndCallback) {
    if (!TrySetMode(cameraMode)) return;
    m_ChangeEndCallback = std::move(changeEndCallback);
    SetBlend(blendStyle, blendTime);
}

bool CameraManager::TryAddVCam(CameraMode cameraMode, engine::VirtualCamera* vCam, bool isForce) {
    const CameraData* existing = nullptr;
    if (TryGetCameraData(cameraMode, existing)) {
        if (!isForce) return false;
        // Safe to dereference, since TryGetCameraData returns only rows whose camera is alive.
        existing->VCam()->SetPriority(NEGATIVE_PRIORITY);
        // The pointer's distance from the start of the vector is the row's index. The erase
        // invalidates existing, so it must come after the priority change.
        m_CameraDataList.erase(m_CameraDataList.begin() + (existing - m_CameraDataList.data()));
    }
    m_CameraDataList.emplace_back(cameraMode, vCam);
    return true;
}

bool CameraManager::TryAddVCam(CameraMode cameraMode, const CameraList& cameraList, bool isForce) {
    engine::VirtualCamera* vCam = nullptr;
    // The result needs no check: a mode absent from the list yields a null camera, which is
    // registered as such.
    cameraList.TryGetCamera(cameraMode, vCam);
    return TryAddVCam(cameraMode, vCam, isForce);
}

bool CameraManager::TryAddVCamList(const CameraList& cameraList, bool isForce) {
    for (const auto& data : cameraList.CameraDataList())
        if (!TryAddVCam(data.Mode(), data.VCam().Get(), isForce)) return false;
    return true;
}

bool CameraManager::TryGetVCam(CameraMode cameraMode, engine::VirtualCamera*& vCam) const {
    vCam = nullptr;
    const CameraData* data = nullptr;
    if (!TryGetCameraData(cameraMode, data)) return false;
    vCam = data->VCam().Get();
    return true;
}

void CameraManager::Awake() {
    SingletonBehaviour<CameraManager>::Awake();
    if (engine::CameraBrain* brain = m_Camera.Get()) {
        // The authored blend must be read before the first SetBlend below overwrites it in the
        // brain; later switches restore it from these fields.
        m_DefaultBlendStyle = brain->defaultBlend().style;
        m_DefaultBlandTime = brain->defaultBlend().time;
    }
    SetBlend(BlendStyle::Cut, 0.0f);
    SetMode(m_DefaultMode);
    if (engine::CameraBrain* brain = m_Camera.Get()) brain->CameraCutEvent.Add(this, &CameraManager::InitCallback);
}

void CameraManager::Update() { UpdateBlendState(); }

void CameraManager::OnDestroy() {
    if (engine::CameraBrain* brain = m_Camera.Get()) {
        brain->CameraActivatedEvent.Remove(this, &CameraManager::ActivatedCallback);
        // Also the cut listener, in case no cut came while this manager lived: the brain must
        // not call into a freed manager.
        brain->CameraCutEvent.Remove(this, &CameraManager::InitCallback);
    }
}

bool CameraManager::TrySetMode(CameraMode mode) {
    const CameraData* data = nullptr;
    if (!TryGetCameraData(mode, data)) return false;
    m_CurrentCameraMode = mode;
    m_CurrentVirtualCamera = data->VCam();
    // The chosen camera is among these rows too, so every row is lowered first and the chosen one
    // raised afterwards. In the reverse order it would end up at the bottom priority.
    for (const auto& entry : m_CameraDataList)
        if (engine::VirtualCamera* vCam = entry.VCam().Get()) vCam->SetPriority(NEGATIVE_PRIORITY);
    m_CurrentVirtualCamera->SetPriority(ACTIVE_PRIORITY);
    return true;
}

bool CameraManager::TryGetCameraData(CameraMode mode, const CameraData*& data) const {
    data = nullptr;
    // Rows whose camera was destroyed are passed over but kept.
    auto it = std::find_if(m_CameraDataList.begin(), m_CameraDataList.end(),
                           [mode](const CameraData& d) { return d.Mode() == mode && d.VCam(); });
    // A row with a destroyed camera counts as absent, so a new camera can be added for its mode
    // without isForce.
    if (it == m_CameraDataList.end()) return false;
    data = &*it;
    return true;
}

void CameraManager::SetBlend(BlendStyle style, float time) {
    if (engine::CameraBrain* brain = m_Camera.Get()) brain->SetDefaultBlend(engine::CameraBlendDefinition(style, time));
}

void CameraManager::UpdateBlendState() {
    if (!m_IsChangeActivatedCamera) return;
    engine::CameraBrain* brain = m_Camera.Get();
    // The flag stays set while blending, so the check repeats on the next Update.
    if (brain && brain->IsBlending()) return;
    engine::VirtualCamera* current = m_CurrentVirtualCamera.Get();
    // If the current camera is not live once blending is over, the flag is cleared without the end
    // callback or the finished event.
    if (brain && current && brain->IsLive(*current, true)) {
        // Cleared before the call: the callback may start the next switch.
        ChangeEndCallback callback = std::move(m_ChangeEndCallback);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly to keep
        // the callback from running twice.
        m_ChangeEndCallback = nullptr;
        if (callback) callback();
        OnBlendFinishedEvent.Raise();
    }
    m_IsChangeActivatedCamera = false;
}

void CameraManager::InitCallback(engine::CameraBrain*) {
    SetBlend(m_DefaultBlendStyle, m_DefaultBlandTime);
    if (engine::CameraBrain* brain = m_Camera.Get()) {
        // Removes itself, so this runs for one cut only; activations are watched from here on.
        brain->CameraCutEvent.Remove(this, &CameraManager::InitCallback);
        brain->CameraActivatedEvent.Add(this, &CameraManager::ActivatedCallback);
    }
}

void CameraManager::ActivatedCallback(engine::VirtualCamera*, engine::VirtualCamera*) {
    OnBlendStartEvent.Raise();
    m_IsChangeActivatedCamera = true;
}

} // namespace convoy
