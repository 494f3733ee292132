#pragma once
// The game's one access point to the camera rig: a table from camera mode to virtual camera.
// A switch gives the mode's camera the top priority and every other registered camera the
// bottom one; the brain then makes it live and blends with the brain's default blend.
//
// Creation sets the brain to cut so that the first camera appears in place; the first cut
// the brain reports puts the authored blend back and from then on every activation is
// watched until the blend settles (OnBlendStartEvent, then OnBlendFinishedEvent and the
// switch's end callback).
#include <functional>
#include <vector>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraData.h"
#include "game/camera/CameraList.h"
#include "game/camera/CameraMode.h"

namespace convoy {

class CameraManager : public SingletonBehaviour<CameraManager> {
public:
    using BlendStyle = engine::CameraBlendDefinition::Style;
    using ChangeEndCallback = std::function<void()>;

    static constexpr int ACTIVE_PRIORITY = 1;
    static constexpr int NEGATIVE_PRIORITY = 0;

    // Editor-set; read on creation.
    void SetDefaultMode(CameraMode mode) { m_DefaultMode = mode; }
    void SetCamera(engine::CameraBrain* brain) { m_Camera = brain; }
    void SetCameraDataList(std::vector<CameraData> list) { m_CameraDataList = std::move(list); }

    // On success the brain's default blend goes back to the one captured on creation.
    void SetMode(CameraMode cameraMode, ChangeEndCallback changeEndCallback = nullptr);
    // On success the brain's default blend becomes (blendStyle, blendTime); the captured one is kept.
    void SetMode(CameraMode cameraMode, BlendStyle blendStyle, float blendTime, ChangeEndCallback changeEndCallback);

    // Registers a camera for a mode (a null camera is stored and never found). With isForce an
    // existing live row for the mode is dropped (its camera to NEGATIVE_PRIORITY); without it
    // the call fails. Never switches modes.
    bool TryAddVCam(CameraMode cameraMode, engine::VirtualCamera* vCam, bool isForce);
    bool TryAddVCam(CameraMode cameraMode, const CameraList& cameraList, bool isForce);
    // Stops at the first row that fails; rows before it stay registered.
    bool TryAddVCamList(const CameraList& cameraList, bool isForce);
    bool TryGetVCam(CameraMode cameraMode, engine::VirtualCamera*& vCam) const;

    // Component T on the object of the mode's camera, or null.
    template <class T>
    T* GetExtension(CameraMode cameraMode) const {
        const CameraData* data = nullptr;
        if (!TryGetCameraData(cameraMode, data)) return nullptr;
        return data->VCam()->template GetComponent<T>();
    }
    template <class T>
    T* GetCurrentVirtualCameraExtension() const {
        return GetExtension<T>(m_CurrentCameraMode);
    }
    template <class T>
    bool TryGetExtension(CameraMode cameraMode, T*& extension) const {
        extension = GetExtension<T>(cameraMode);
        return extension != nullptr;
    }
    template <class T>
    bool TryGetCurrentVirtualCameraExtension(T*& extension) const {
        extension = GetCurrentVirtualCameraExtension<T>();
        return extension != nullptr;
    }

    CameraMode CurrentCameraMode() const { return m_CurrentCameraMode; }
    engine::VirtualCamera* CurrentVirtualCamera() const { return m_CurrentVirtualCamera.Get(); }
    engine::Camera* OutputCamera() const;
    const std::vector<CameraData>& CameraDataList() const { return m_CameraDataList; }

    engine::Event<> OnBlendStartEvent;
    engine::Event<> OnBlendFinishedEvent;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool TrySetMode(CameraMode mode);
    bool TryGetCameraData(CameraMode mode, const CameraData*& data) const;
    void SetBlend(BlendStyle style, float time);
    void UpdateBlendState();
    void InitCallback(engine::CameraBrain* brain);
    void ActivatedCallback(engine::VirtualCamera* after, engine::VirtualCamera* before);

    CameraMode m_DefaultMode = CameraMode::Run;
    engine::Ref<engine::CameraBrain> m_Camera;
    std::vector<CameraData> m_CameraDataList;
    BlendStyle m_DefaultBlendStyle = BlendStyle::EaseInOut;
    float m_DefaultBlandTime = 0.0f;
    bool m_IsChangeActivatedCamera = false;
    ChangeEndCallback m_ChangeEndCallback;
    CameraMode m_CurrentCameraMode = CameraMode::Run;
    engine::Ref<engine::VirtualCamera> m_CurrentVirtualCamera;
};

} // namespace convoy
