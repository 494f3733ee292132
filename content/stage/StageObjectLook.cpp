/*
 * Small factories for the parts that stage objects share: materials, trigger areas, world text, a
 * foot shadow, looping motion and one-shot animation clips. Functions that take a parent or target
 * object attach a component to it or to a new child, while the material and clip functions hand
 * back shared pointers for the caller to assign. The one thing kept between calls is the text
 * material inside DrawOnTop.
 */
#include "content/stage/StageObjectLook.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"

namespace convoy::content::stage_look {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;

std::shared_ptr<engine::Material> Opaque(std::string name) {
    return engine::Material::Create("Standard", std::move(name));
}

std::shared_ptr<engine::Material> SeeThrough(std::string name) {
    return engine::Material::Create("Transparent/Standard", std::move(name));
}

HitArea& AddTriggerArea(engine::SceneObject& parent, const char* name, const engine::Vector3& center,
                        const engine::Vector3& size, int layer, bool isEnableInterrupt) {
    auto& object = engine::SceneObject::Create(name, &parent.transform());
    object.layer = layer;
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = center;
    box.size = size;
    auto& area = object.AddComponent<HitArea>();
    // The hit area is given the box by reference, so the collider has to be on the object before
    // this call.
    area.SetHitMode(HitArea::HitMode::Trigger, isEnableInterrupt, box);
    area.SetActive(false);
    return area;
}

engine::TextMesh& AddLabel(engine::SceneObject& parent, const char* name,
                           const engine::Vector3& localPosition, float characterSize,
                           const engine::Color& color) {
    auto& object = engine::SceneObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition(localPosition);
    auto& text = object.AddComponent<engine::TextMesh>();
    text.SetCharacterSize(characterSize);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    text.SetAlignment(engine::TextAlignment::Center);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetColor(color);
    return text;
}

void DrawOnTop(engine::TextMesh& label) {
    // Made on the first call and then shared, so changing this material later changes each label
    // that went through here.
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Text/Default", "DrumCount");
        m->SetRenderQueue(engine::RenderQueue::Overlay);
        return m;
    }();
    label.SetSharedMaterial(material);
}

float CountPlateFront(float radius, float bandScale, float swayScale, float hitSquash) {
    constexpr float kClearance = 0.03f;
    // With radius 1, band 1.1, sway 1.05 and squash 0.2 the product is 1.386, the clearance makes
    // it 1.416 and the result is -1.416. The scales multiply because their peaks can fall
    // together.
    return -(radius * bandScale * swayScale * (1.0f + hitSquash) + kClearance);
}

void AddDrumShadow(engine::SceneObject& root, float drumRadius) {
    constexpr float kSpread = 1.6f, kOpacity = 0.6f, kSoftness = 0.5f;
    auto& shadow = root.AddComponent<engine::BlobShadow>();
    // A drum of radius 0.5 gets a shadow 1.6 across, so 0.3 shows beyond it on each side.
    const float diameter = drumRadius * 2.0f * kSpread;
    shadow.SetSize({diameter, diameter});
    shadow.SetOpacity(kOpacity);
    shadow.SetSoftness(kSoftness);
}

RepetitiveAffectedObjectTransform& AddLoopMotion(engine::SceneObject& object,
                                                 RepetitiveAffectedObjectTransform::Affected affected,
                                                 std::initializer_list<MotionStep> steps,
                                                 bool activeOnAwake) {
    std::vector<RepetitiveAffectedObjectTransform::ValueData> list;
    bool first = true;
    for (const MotionStep& step : steps) {
        // The curve is progress from 0 to 1 over the step's own seconds, not the value itself.
        // Only the first step carries the true flag.
        list.emplace_back(step.value, AnimationCurve::EaseInOut(0, 0, step.seconds, 1), first);
        first = false;
    }
    auto& motion = object.AddComponent<RepetitiveAffectedObjectTransform>();
    motion.SetAffected(affected);
    motion.SetValueDataList(std::move(list));
    motion.SetIsLoop(true);
    motion.SetActiveOnAwake(activeOnAwake);
    return motion;
}

std::shared_ptr<engine::AnimationClip> PunchScaleClip(const std::string& name, const std::string& path,
                                                      float squash, float seconds) {
    auto clip = engine::AnimationClip::Create(name);
    const float wide = 1.0f + squash;
    const float flat = 1.0f - squash;
    const float t1 = seconds * 0.3f;
    const float t2 = seconds * 0.65f;
    // For squash 0.2 over one second, x and z reach 1.2 at 0.3 s, dip to 0.94 at 0.65 s and end at
    // 1, while y goes 0.8, 1.06, 1. Both curves start and end at 1, so the animated node should
    // rest at scale 1.
    const AnimationCurve across(
        {Keyframe(0, 1), Keyframe(t1, wide), Keyframe(t2, 1.0f - squash * 0.3f), Keyframe(seconds, 1)});
    const AnimationCurve up(
        {Keyframe(0, 1), Keyframe(t1, flat), Keyframe(t2, 1.0f + squash * 0.3f), Keyframe(seconds, 1)});
    clip->SetCurve(path, AnimatedProperty::LocalScaleX, across);
    clip->SetCurve(path, AnimatedProperty::LocalScaleY, up);
    clip->SetCurve(path, AnimatedProperty::LocalScaleZ, across);
    clip->SetWrapMode(engine::WrapMode::Once);
    return clip;
}

std::shared_ptr<engine::AnimationClip> HopClip(const std::string& name, const std::string& path, float height,
                                               float seconds) {
    auto clip = engine::AnimationClip::Create(name);
    // The peak comes at 40 percent of the time, so the fall is slower than the rise: 0.2 s up and
    // 0.3 s down for a half-second hop. The node should rest at local y 0.
    clip->SetCurve(path, AnimatedProperty::LocalPositionY,
                   AnimationCurve({Keyframe(0, 0), Keyframe(seconds * 0.4f, height), Keyframe(seconds, 0)}));
    clip->SetWrapMode(engine::WrapMode::Once);
    return clip;
}

} // namespace convoy::content::stage_look
