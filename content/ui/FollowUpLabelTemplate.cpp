/*
 * Defines the template for a world-space label: a bold outlined value on a round badge, which
 * follows something and pops. The build function makes a body holding both graphics, then puts the
 * pop staging and the follow behaviour on the root and links them by pointer. Movement belongs to
 * the root and scaling to the body, so the two never write the same transform.
 */
#include <memory>

#include "content/ui/LabelManagers.h"
#include "content/ui/LabelPopStaging.h"
#include "content/ui/LabelTuning.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/ui/FollowUpLabel.h"
#include "game/ui/TextMeshOutline.h"

namespace convoy::content {

namespace {

// Drawn on the first call and kept for the rest of the program, so all badges share one texture.
const std::shared_ptr<engine::Sprite>& BadgeSprite() {
    using T = LabelTuning;
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        auto texture = engine::Texture::SoftCircle(T::kBadgeTexturePixels, T::kBadgeSoftness, "LabelBadge");
        // Pixels per unit equal the texture's width, so the sprite is exactly one unit wide at any
        // resolution.
        auto made = engine::Sprite::Create(texture, {0.5f, 0.5f}, static_cast<float>(T::kBadgeTexturePixels));
        made->SetName("LabelBadge");
        return made;
    }();
    return sprite;
}

} // namespace

engine::Template<FollowUpLabel> MakeFollowUpLabelTemplate() {
    return engine::Template<FollowUpLabel>("FollowUpLabel", [](engine::SceneObject& root) -> FollowUpLabel& {
        using T = LabelTuning;
        // The punch scales this body, so the label's own transform stays free for following.
        auto& body = engine::SceneObject::Create("Body", &root.transform());

        auto& badgeObject = engine::SceneObject::Create("Badge", &body.transform());
        // Text mesh and sprite both face -z; the badge sits just behind the text.
        badgeObject.transform().SetLocalPosition({0, 0, T::kBadgeBehindText});
        // With a sprite one unit wide, the scale is the badge's diameter in the body's units.
        badgeObject.transform().SetLocalScale({T::kBadgeDiameter, T::kBadgeDiameter, 1});
        auto& badge = badgeObject.AddComponent<engine::SpriteRenderer>(BadgeSprite());
        badge.SetColor(engine::Color(T::kBadgeColor));

        auto& valueObject = engine::SceneObject::Create("Value", &body.transform());
        auto& value = valueObject.AddComponent<engine::TextMesh>();
        value.SetCharacterSize(T::kWorldCharacterSize);
        value.SetFontSize(T::kWorldFontSize);
        value.SetAnchor(engine::TextAnchor::MiddleCenter);
        value.SetAlignment(engine::TextAlignment::Center);
        value.SetFontStyle(engine::FontStyle::Bold);
        value.SetColor(engine::Color(T::kWorldTextColor));
        // Sorting order decides between the two transparent graphics, so the value stays one step
        // above the badge whatever order the badge has.
        value.SetSortingOrder(badge.sortingOrder() + 1);
        TextMeshOutline::SetWidth(value, T::kWorldOutlineWidth);
        TextMeshOutline::SetColor(value, T::kWorldOutlineColor);

        auto& staging = root.AddComponent<LabelPopStaging>();
        staging.m_Target = &body.transform();
        staging.m_PunchScale = T::kWorldPunchScale;
        staging.m_PunchSeconds = T::kWorldPunchSeconds;

        auto& label = root.AddComponent<FollowUpLabel>();
        // After the squad and the camera rig have moved for the frame.
        label.m_UpdateType = FollowUpLabel::UpdateType::LateUpdate;
        label.m_MoveTime = T::kWorldMoveTime;
        // The label is given its graphics explicitly; a new text or sprite added to the body must
        // be listed here too.
        label.m_TextList = {&value};
        label.m_SpriteList = {&badge};
        label.m_Staging = &staging;
        return label;
    });
}

} // namespace convoy::content
