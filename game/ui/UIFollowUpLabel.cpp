/*
 * Keeps a UI label over a world target and fills its texts from settings. SetDisplayTarget
 * supplies the camera and canvas, Init binds the target and settings, and UpdateValue refreshes
 * the texts on request. Positions go from world to screen, and for canvases not in overlay mode on
 * to the canvas's local plane. ForceFollowUp jumps to the result, while UpdateFollowUp eases
 * towards it from the one frame callback that m_UpdateType selects.
 */
#include "game/ui/UIFollowUpLabel.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/UITextOutline.h"

namespace convoy {

namespace {

// Sizes are held as floats but the text takes whole ones, so 23.6 becomes 24.
void ApplyFontSize(engine::Text& text, float size) { text.SetFontSize(engine::Mathf::RoundToInt(size)); }
void ApplyColor(engine::Text& text, engine::Color32 color) { text.SetColor(engine::Color(color)); }

} // namespace

void UIFollowUpLabel::Init(engine::Transform* target, std::vector<TextSettingsData> textSettingsDataList,
                           std::optional<float> moveTime) {
    m_Target = target;
    m_TextSettingsDataList = std::move(textSettingsDataList);
    // Without a move time the label keeps the one it had, which matters when it is initialised
    // again.
    if (moveTime) m_MoveTime = *moveTime;

    // Texts and settings are paired by index and the surplus on either side is ignored: three
    // texts with two settings leave the third text untouched.
    const std::size_t count = std::min(m_TextList.size(), m_TextSettingsDataList.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Text* text = m_TextList[i].Get();
        if (!text) continue;
        const TextSettingsData& settings = m_TextSettingsDataList[i];
        // A setting without a value callback gives an empty text.
        text->SetText(settings.GetValue() ? settings.GetValue()() : std::string());
        ApplyFontSize(*text, settings.DefaultFontSize());
        ApplyColor(*text, settings.DefaultColor());
        UITextOutline::SetWidth(*text, settings.DefaultOutlineWidth());
        UITextOutline::SetColor(*text, settings.DefaultOutlineColor());
    }

    // Placed at once, so the label does not glide in from its former position. This needs the
    // camera from SetDisplayTarget; without it the label stays where it is.
    ForceFollowUp();
}

void UIFollowUpLabel::UpdateValue() {
    const std::size_t count = std::min(m_TextList.size(), m_TextSettingsDataList.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Text* text = m_TextList[i].Get();
        if (!text) continue;
        const TextSettingsData& settings = m_TextSettingsDataList[i];
        text->SetText(settings.GetValue() ? settings.GetValue()() : std::string());
        // Unlike the world label, a property without a live callback keeps what Init set.
        if (settings.GetFontSize()) ApplyFontSize(*text, settings.GetFontSize()().value_or(settings.DefaultFontSize()));
        // There are two fallbacks: no callback leaves the colour alone, while a callback that
        // returns nothing brings back the default.
        if (settings.GetColor()) ApplyColor(*text, settings.GetColor()().value_or(settings.DefaultColor()));
        if (settings.GetOutlineWidth())
            UITextOutline::SetWidth(*text, settings.GetOutlineWidth()().value_or(settings.DefaultOutlineWidth()));
        if (settings.GetOutlineColor())
            UITextOutline::SetColor(*text, settings.GetOutlineColor()().value_or(settings.DefaultOutlineColor()));
        text->GetLayout(); // lay the new text out now rather than at the next draw
    }
}

void UIFollowUpLabel::SetDisplayTarget(engine::Camera* camera, engine::Canvas* canvas) {
    m_Camera = camera;
    m_Canvas = canvas;
    if (canvas) {
        // The mode is copied here, so a canvas that changes its render mode later has to be passed
        // in again.
        m_CanvasRenderMode = canvas->renderMode();
        m_CanvasRectTransform = &canvas->rectTransform();
    } else {
        m_CanvasRectTransform = nullptr;
    }
}

// Gives the point in the canvas rectangle's own space, leaving out the screen depth. On false the
// caller must not use localPoint.
bool UIFollowUpLabel::TryGetCanvasPoint(const engine::Vector3& screenPoint, engine::Vector2& localPoint) const {
    const engine::RectTransform* rect = m_CanvasRectTransform.Get();
    const engine::Canvas* canvas = m_Canvas.Get();
    if (!rect || !canvas) return false;
    return rect->ScreenPointToLocalPoint(engine::Vector2(screenPoint.x, screenPoint.y), canvas->worldCamera(),
                                         localPoint);
}

void UIFollowUpLabel::ForceFollowUp() {
    engine::Camera* camera = m_Camera.Get();
    engine::Transform* target = m_Target.Get();
    // A label whose target has been destroyed stays at its last position.
    if (!camera || !target) return;
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(target->position());
    switch (m_CanvasRenderMode) {
    case engine::RenderMode::ScreenSpaceOverlay:
        // Clears the speed left from earlier easing, which would otherwise carry on from the new
        // position.
        m_CurrentVelocity = engine::Vector3::zero;
        transform().SetPosition(screenPoint);
        break;
    case engine::RenderMode::ScreenSpaceCamera:
    case engine::RenderMode::WorldSpace: {
        engine::Vector2 p;
        // The point is local to the canvas but is set relative to the label's parent, so the two
        // spaces must match for the label to land on the target.
        if (TryGetCanvasPoint(screenPoint, p)) transform().SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
        break;
    }
    }
}

// Each of the three callbacks checks m_UpdateType, so the label moves in just one of them and the
// easing is not applied twice in a frame.
void UIFollowUpLabel::Update() {
    if (m_UpdateType == UpdateType::Update && m_IsFollowUpActive) UpdateFollowUp();
}

void UIFollowUpLabel::LateUpdate() {
    if (m_UpdateType == UpdateType::LateUpdate && m_IsFollowUpActive) UpdateFollowUp();
}

void UIFollowUpLabel::FixedUpdate() {
    if (m_UpdateType == UpdateType::FixedUpdate && m_IsFollowUpActive) UpdateFollowUp();
}

void UIFollowUpLabel::UpdateFollowUp() {
    engine::Camera* camera = m_Camera.Get();
    engine::Transform* target = m_Target.Get();
    if (!camera || !target) return;
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(target->position());
    const float dt = engine::Time::deltaTime();
    switch (m_CanvasRenderMode) {
    case engine::RenderMode::ScreenSpaceOverlay:
        // m_CurrentVelocity carries the speed from one call to the next, so it must persist
        // between frames. A larger m_MoveTime makes the label trail further behind.
        transform().SetPosition(engine::Vector3::SmoothDamp(transform().position(),
                                                            engine::Vector3(screenPoint.x, screenPoint.y, 0.0f),
                                                            m_CurrentVelocity, m_MoveTime, dt));
        break;
    case engine::RenderMode::ScreenSpaceCamera:
    case engine::RenderMode::WorldSpace: {
        engine::Vector2 p;
        // If the point cannot be projected onto the canvas, the label holds its place for this
        // frame and the stored speed is unchanged.
        if (!TryGetCanvasPoint(screenPoint, p)) break;
        // The same easing in canvas units, with z held towards 0 so that the label settles on the
        // canvas plane.
        transform().SetLocalPosition(engine::Vector3::SmoothDamp(
            transform().localPosition(), engine::Vector3(p.x, p.y, 0.0f), m_CurrentVelocity, m_MoveTime, dt));
        break;
    }
    }
}

} // namespace convoy
