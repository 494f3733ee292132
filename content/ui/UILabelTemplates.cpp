/*
 * Builds the templates for the two canvas label kinds, each from a function that fills the root
 * object it is given and returns the component that runs it. A follow-up label has its text
 * directly under the root; a pop-up puts a scaled body between them and adds a staging for punch
 * and fade. Sizes, colours and times come from LabelTuning.
 */
#include "content/ui/LabelManagers.h"
#include "content/ui/LabelPopStaging.h"
#include "content/ui/LabelTuning.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIFollowUpLabel.h"
#include "game/ui/UIPopUpValue.h"

namespace convoy::content {

namespace {

// A centred, bold, single-line value text filling its parent; it never catches touches, so
// labels over a button do not swallow its taps.
engine::Text& AddValueText(engine::SceneObject& parent, int fontSize, engine::Color32 color) {
    auto& object = engine::SceneObject::Create("Value", &parent.transform());
    engine::RectTransform::Of(object).Stretch();
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(engine::Color(color));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.fontStyle = engine::Text::FontStyle::Bold;
    // A value wider or taller than its box spills over instead of wrapping or being cut off.
    text.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

engine::Template<UIFollowUpLabel> MakeUIFollowUpLabelTemplate() {
    return engine::Template<UIFollowUpLabel>("UIFollowUpLabel", [](engine::SceneObject& root) -> UIFollowUpLabel& {
        using T = LabelTuning;
        engine::RectTransform::Of(root).SetSizeDelta(T::kUiLabelSize);
        engine::Text& value = AddValueText(root, T::kUiFontSize, T::kUiTextColor);
        auto& label = root.AddComponent<UIFollowUpLabel>();
        // Follows in LateUpdate, so a target moved in Update this frame is already in its new
        // place.
        label.m_UpdateType = UIFollowUpLabel::UpdateType::LateUpdate;
        label.m_MoveTime = T::kUiMoveTime;
        label.m_TextList = {&value};
        return label;
    });
}

engine::Template<UIPopUpValue> MakeUIPopUpValueTemplate() {
    return engine::Template<UIPopUpValue>("UIPopUpValue", [](engine::SceneObject& root) -> UIPopUpValue& {
        using T = LabelTuning;
        engine::RectTransform::Of(root).SetSizeDelta(T::kPopUpSize);
        // One group on the root fades body and text together, and its two switches keep the pop-up
        // from taking touches.
        auto& group = root.AddComponent<engine::CanvasGroup>();
        group.SetBlocksRaycasts(false);
        group.SetInteractable(false);

        // The punch scales this body, so the rise owns the root's position alone.
        auto& body = engine::SceneObject::Create("Body", &root.transform());
        engine::RectTransform::Of(body).Stretch();
        engine::Text& value = AddValueText(body, T::kPopUpFontSize, T::kPopUpColor);

        auto& staging = root.AddComponent<LabelPopStaging>();
        staging.m_Target = &body.transform();
        staging.m_FadeGroup = &group;
        staging.m_PunchScale = T::kPopUpPunchScale;
        // The staging runs 0.14 + 0.3 + 0.3 = 0.74 s, longer than the 0.6 s rise set in
        // LabelTuning, so the fade is the last to finish.
        staging.m_PunchSeconds = T::kPopUpPunchSeconds;
        staging.m_HoldSeconds = T::kPopUpHoldSeconds;
        staging.m_FadeSeconds = T::kPopUpFadeSeconds;

        auto& popUp = root.AddComponent<UIPopUpValue>();
        popUp.m_Text = &value;
        popUp.m_Staging = &staging;
        return popUp;
    });
}

} // namespace convoy::content
