#pragma once
// A gate across part of the road. The first tank to drive through it between its posts
// triggers it once: the squad applies the effect, the panel plays its sound, hides its
// elements and records its position on the stage manager, so that the other panels of the
// same row are refused from then on.
#include <memory>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/effect/MaterialParametersChanger.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/StageObjectBase.h"

namespace convoy {

class Panel : public StageObjectBase {
public:
    // Shader property id of "_BaseColor", looked up once.
    static int COLOR_ID();

    // Raised after every accepted contact, whatever the kind's Hit decided.
    engine::Event<Panel&> OnHitEvent;

    void Awake() override;
    void OnDestroy() override;
    void SetActive(bool isActive) override;

    // The kind's reaction to a contact the panel accepted.
    virtual void Hit(engine::Transform* hitTarget, engine::Vector3 hitPoint) = 0;

    // Places the panel at `center` and stretches body, posts and width followers to `width`.
    void SetWidth(const engine::Vector3& center, float width);
    void SetColor(engine::Color32 color);
    // Hiding also records this panel as the last one taken.
    void HideElements(bool isHide);
    // Between the posts, both ends included.
    bool CheckTargetWithinRange(const engine::Transform& target) const;
    // The stage manager's record, or zero without a stage manager.
    engine::Vector3 LastPassingPanelPosZ() const;

    // Editor-set.
    bool m_IsEnableManyHit = false;
    engine::Ref<engine::Transform> m_CenterObj;
    engine::Ref<engine::Transform> m_LeftObj;
    engine::Ref<engine::Transform> m_RightObj;
    engine::Ref<HitArea> m_HitArea;
    std::vector<engine::Ref<engine::RectTransform>> m_WidthSyncRectTransformList;
    std::vector<engine::Ref<engine::Transform>> m_WidthSyncTransformList;
    std::vector<engine::Ref<engine::Renderer>> m_ColorChangeTargetRendererList;
    std::vector<engine::Ref<engine::SceneObject>> m_ActiveSyncSceneObjectList;

protected:
    // Shows every existing object of the list, or hides it.
    static void SetObjectsActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active);

private:
    void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint);

    std::vector<std::unique_ptr<MaterialParametersChanger>> m_ColorChangerList;
};

} // namespace convoy
