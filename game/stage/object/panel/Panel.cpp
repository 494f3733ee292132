/*
 * Turns contacts reported by a hit area into accepted hits and keeps the gate's parts in step with
 * its width, colour and visibility. Awake builds one colour changer per listed renderer and
 * subscribes OnHit, which filters a contact, marks the panel, calls the derived class's Hit and
 * then raises OnHitEvent. SetColor works through those changers, so it reaches nothing before
 * Awake has run.
 */
#include "game/stage/object/panel/Panel.h"

#include "engine/render/Shader.h"
#include "game/stage/StageManager.h"

namespace convoy {

int Panel::COLOR_ID() {
    static const int id = engine::Shader::PropertyToID("_BaseColor");
    return id;
}

void Panel::Awake() {
    StageObjectBase::Awake();
    // Cleared first, so that running Awake again rebuilds the changers instead of doubling them.
    m_ColorChangerList.clear();
    m_ColorChangerList.reserve(m_ColorChangeTargetRendererList.size());
    for (const auto& renderer : m_ColorChangeTargetRendererList)
        m_ColorChangerList.push_back(
            std::make_unique<MaterialParametersChanger>(renderer.Get(), MaterialParametersChanger::UseMode::Block));
    if (auto* area = m_HitArea.Get()) area->OnHitEvent.Add(this, &Panel::OnHit);
}

void Panel::OnDestroy() {
    StageObjectBase::OnDestroy();
    // Without this, a hit area that outlives the panel would keep a handler bound to a destroyed
    // object.
    if (auto* area = m_HitArea.Get()) area->OnHitEvent.Remove(this, &Panel::OnHit);
}

void Panel::SetActive(bool isActive) {
    StageObjectBase::SetActive(isActive);
    if (auto* area = m_HitArea.Get()) area->SetActive(isActive);
}

// Width 4 gives the body an x scale of 4 and the posts local x of -2 and 2, so they line up only
// for a body one unit wide, centred on its origin.
void Panel::SetWidth(const engine::Vector3& center, float width) {
    transform().SetPosition(center);
    if (auto* body = m_CenterObj.Get()) {
        engine::Vector3 scale = body->localScale();
        scale.x = width;
        body->SetLocalScale(scale);
    }
    const float half = width * 0.5f;
    if (auto* left = m_LeftObj.Get()) {
        engine::Vector3 p = left->localPosition();
        p.x = -half;
        left->SetLocalPosition(p);
    }
    if (auto* right = m_RightObj.Get()) {
        engine::Vector3 p = right->localPosition();
        p.x = half;
        right->SetLocalPosition(p);
    }
    for (const auto& rect : m_WidthSyncRectTransformList) {
        if (auto* r = rect.Get()) {
            engine::Vector2 size = r->sizeDelta();
            size.x = width;
            r->SetSizeDelta(size);
        }
    }
    for (const auto& follower : m_WidthSyncTransformList) {
        if (auto* t = follower.Get()) {
            engine::Vector3 scale = t->localScale();
            scale.x = width;
            t->SetLocalScale(scale);
        }
    }
}

void Panel::SetColor(engine::Color32 color) {
    for (const auto& changer : m_ColorChangerList) changer->SetColor(COLOR_ID(), color);
}

void Panel::HideElements(bool isHide) {
    if (isHide) {
        // Recorded on hiding only; showing the elements again leaves the earlier record in place.
        if (auto* stage = Stage()) stage->SetLastPassingPanelPosZ(transform().position());
    }
    SetObjectsActive(m_ActiveSyncSceneObjectList, !isHide);
}

bool Panel::CheckTargetWithinRange(const engine::Transform& target) const {
    const auto* left = m_LeftObj.Get();
    const auto* right = m_RightObj.Get();
    if (!left || !right) return false;
    // Only world x counts. With posts at -2 and 2, x = 2 passes and 2.1 does not; the left post
    // must have the smaller world x.
    const float x = target.position().x;
    return left->position().x <= x && x <= right->position().x;
}

engine::Vector3 Panel::LastPassingPanelPosZ() const {
    if (const auto* stage = Stage()) return stage->LastPassingPanelPosZ();
    return engine::Vector3::zero;
}

void Panel::SetObjectsActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (auto* o = object.Get()) o->SetActive(active);
}

void Panel::OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) {
    // The null test here lets the Hit overrides use hitTarget unchecked.
    if (IsHit() || !IsActive() || !hitTarget) return;
    // The first accepted contact uses the panel up, whether or not Hit takes it.
    if (!m_IsEnableManyHit) SetIsHit(true);
    Hit(hitTarget, hitPoint);
    // Comes after Hit, so listeners see the panel as Hit left it, for example with its elements
    // hidden.
    if (!OnHitEvent.Empty()) OnHitEvent.Raise(*this);
}

} // namespace convoy
