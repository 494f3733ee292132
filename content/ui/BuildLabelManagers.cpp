#include "content/ui/LabelManagers.h"
#include "content/ui/LabelTuning.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FollowUpLabelManager.h"
#include "game/ui/UIFollowUpLabelManager.h"
#include "game/ui/UIPopUpValueManager.h"

namespace convoy::content {

namespace {

// Managers make their pools when they wake, from fields set here first.
template <class M, class Wire>
M& AddManager(const char* name, engine::Transform& parent, Wire wire) {
    auto& object = engine::SceneObject::Create(name, &parent);
    object.SetActive(false);
    auto& manager = object.AddComponent<M>();
    wire(manager);
    object.SetActive(true);
    return manager;
}

engine::RectTransform& AddLayer(const char* name, engine::Transform& parent) {
    auto& object = engine::SceneObject::Create(name, &parent);
    auto& rect = engine::RectTransform::Of(object);
    rect.Stretch();
    return rect;
}

} // namespace

LabelManagers BuildLabelManagers(engine::Camera* camera, engine::Transform* canvasParent) {
    using T = LabelTuning;

    auto& canvasObject = engine::SceneObject::Create("LabelCanvas", canvasParent);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(T::kCanvasSortingOrder);
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {T::kReferenceWidth, T::kReferenceHeight};
    // Pop-ups over follow-up labels.
    engine::RectTransform& uiLabels = AddLayer("UIFollowUpLabels", canvasObject.transform());
    engine::RectTransform& popUps = AddLayer("PopUpValues", canvasObject.transform());

    auto& root = engine::SceneObject::Create("LabelManagers");
    auto& worldLabels = engine::SceneObject::Create("FollowUpLabels", &root.transform());
    // Texts read from their -z side, and a label turns its +z towards the look-at target. A
    // point far ahead of the camera makes every label face the camera's image plane.
    engine::Transform* lookAt = nullptr;
    if (camera) {
        auto& point = engine::SceneObject::Create("LabelLookAt", &camera->transform());
        point.transform().SetLocalPosition({0.0f, 0.0f, T::kLookAtDistance});
        lookAt = &point.transform();
    }

    LabelManagers managers;
    managers.followUp = &AddManager<FollowUpLabelManager>("FollowUpLabelManager", root.transform(), [&](auto& m) {
        m.m_FollowUpLabelTemplate = MakeFollowUpLabelTemplate();
        m.m_Destination = &worldLabels.transform();
        m.m_LookAtTarget = lookAt;
    });
    managers.uiFollowUp =
        &AddManager<UIFollowUpLabelManager>("UIFollowUpLabelManager", root.transform(), [&](auto& m) {
            m.m_UiFollowUpLabelTemplate = MakeUIFollowUpLabelTemplate();
            m.m_target = &uiLabels.transform();
            m.m_Camera = camera;
            m.m_Canvas = &canvas;
        });
    managers.popUp = &AddManager<UIPopUpValueManager>("UIPopUpValueManager", root.transform(), [&](auto& m) {
        m.m_UIPopUpValueTemplate = MakeUIPopUpValueTemplate();
        m.m_NumOfInstanceMax = T::kPopUpMaxCount;
        m.m_Camera = camera;
        m.m_Destination = &popUps;
        // The rise is in screen pixels: a share of the screen reads the same on every phone.
        m.m_UpAmount = {0.0f, T::kPopUpRiseOfScreenHeight * static_cast<float>(engine::Screen::height()), 0.0f};
        m.m_UpTime = T::kPopUpRiseSeconds;
    });
    return managers;
}

} // namespace convoy::content
