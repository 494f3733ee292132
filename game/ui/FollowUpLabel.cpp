/*
 * Moves a label smoothly towards a target, tilts it to a second transform and fills its texts and
 * sprites from settings supplied by its user. Init stores the settings, applies the defaults and
 * snaps the label into place; UpdateValue later reads the live callbacks. The update handler
 * picked by m_UpdateType drives UpdateFollowUp while following is active. m_CurrentVelocity
 * carries the motion from one step to the next, and a snap resets it.
 */
#include "game/ui/FollowUpLabel.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ui/TextMeshOutline.h"

namespace convoy {

namespace {

// Below this squared length the direction to the look-at target is too short to aim along.
constexpr float kMinLookSqrMagnitude = 9.99999944e-11f;

// Sizes are rounded to whole numbers, so a live size of 12.4 is applied as 12.
void ApplyFontSize(engine::TextMesh& text, float size) { text.SetFontSize(engine::Mathf::RoundToInt(size)); }
void ApplyColor(engine::TextMesh& text, engine::Color32 color) { text.SetColor(engine::Color(color)); }

// The live value when its callback gives one, else the default when there is one.
template <class V, class Getter>
std::optional<V> LiveOrDefault(const Getter& getter, const std::optional<V>& fallback) {
    // Two cases reach the fallback: no callback at all, and a callback that returns nullopt.
    if (getter) {
        if (std::optional<V> live = getter()) return live;
    }
    return fallback;
}

} // namespace

void FollowUpLabel::Init(engine::Transform* target, std::vector<TextSettingsData> textSettingsDataList,
                         std::optional<std::vector<SpriteSettingsData>> spriteSettingsDataList,
                         std::function<bool()> playStaging, std::optional<float> moveTime) {
    m_Target = target;
    // The settings are replaced as a whole, so a label initialised again keeps none of its former
    // callbacks.
    m_TextSettingsDataList = std::move(textSettingsDataList);
    m_SpriteSettingsDataList = std::move(spriteSettingsDataList);
    m_PlayStaging = std::move(playStaging);
    // When moveTime is empty, m_MoveTime keeps its present value, including one set by an earlier
    // Init.
    if (moveTime) m_MoveTime = *moveTime;

    // Three texts with two settings means that only the first two texts are touched.
    const std::size_t textCount = std::min(m_TextList.size(), m_TextSettingsDataList.size());
    for (std::size_t i = 0; i < textCount; ++i) {
        engine::TextMesh* text = m_TextList[i].Get();
        if (!text) continue;
        const TextSettingsData& settings = m_TextSettingsDataList[i];
        // GetValue() returns the callback and the second pair of parentheses calls it. Without a
        // callback the text becomes empty, whereas the other properties stay as they are.
        text->SetText(settings.GetValue() ? settings.GetValue()() : std::string());
        // Only defaults are applied from here on; the live size, colour and outline callbacks are
        // first read by UpdateValue.
        if (settings.DefaultFontSize()) ApplyFontSize(*text, *settings.DefaultFontSize());
        if (settings.DefaultColor()) ApplyColor(*text, *settings.DefaultColor());
        if (settings.DefaultOutlineWidth()) TextMeshOutline::SetWidth(*text, *settings.DefaultOutlineWidth());
        if (settings.DefaultOutlineColor()) TextMeshOutline::SetColor(*text, *settings.DefaultOutlineColor());
    }

    if (m_SpriteSettingsDataList) {
        const std::size_t spriteCount = std::min(m_SpriteList.size(), m_SpriteSettingsDataList->size());
        for (std::size_t i = 0; i < spriteCount; ++i) {
            engine::SpriteRenderer* sprite = m_SpriteList[i].Get();
            const SpriteSettingsData& settings = (*m_SpriteSettingsDataList)[i];
            if (sprite && settings.DefaultColor()) sprite->SetColor(engine::Color(*settings.DefaultColor()));
        }
    }

    // Needs m_Target set above. Without the snap, the label would glide in from wherever it was
    // before.
    ForceFollowUp();

    // Init only reverts the staging; starting it is left to UpdateValue. The user's callback is
    // already asked here, so it must be callable when Init runs.
    if (WantsStaging()) m_Staging->Revert();
}

void FollowUpLabel::UpdateValue() {
    const std::size_t textCount = std::min(m_TextList.size(), m_TextSettingsDataList.size());
    for (std::size_t i = 0; i < textCount; ++i) {
        engine::TextMesh* text = m_TextList[i].Get();
        if (!text) continue;
        const TextSettingsData& settings = m_TextSettingsDataList[i];
        text->SetText(settings.GetValue() ? settings.GetValue()() : std::string());
        // With a default of 24, a live size of 30 gives 30; once the callback returns nullopt, the
        // next refresh goes back to 24. The properties below follow the same rule.
        if (auto size = LiveOrDefault(settings.GetFontSize(), settings.DefaultFontSize())) ApplyFontSize(*text, *size);
        if (auto color = LiveOrDefault(settings.GetColor(), settings.DefaultColor())) ApplyColor(*text, *color);
        if (auto width = LiveOrDefault(settings.GetOutlineWidth(), settings.DefaultOutlineWidth()))
            TextMeshOutline::SetWidth(*text, *width);
        if (auto outline = LiveOrDefault(settings.GetOutlineColor(), settings.DefaultOutlineColor()))
            TextMeshOutline::SetColor(*text, *outline);
        // A text mesh lays its glyphs out when it is drawn, so there is no stale mesh to rebuild.
    }

    if (m_SpriteSettingsDataList) {
        const std::size_t spriteCount = std::min(m_SpriteList.size(), m_SpriteSettingsDataList->size());
        for (std::size_t i = 0; i < spriteCount; ++i) {
            engine::SpriteRenderer* sprite = m_SpriteList[i].Get();
            if (!sprite) continue;
            const SpriteSettingsData& settings = (*m_SpriteSettingsDataList)[i];
            if (auto color = LiveOrDefault(settings.GetColor(), settings.DefaultColor()))
                sprite->SetColor(engine::Color(*color));
        }
    }

    // Started last, after the new texts and colours are in place.
    if (WantsStaging()) m_Staging->StartStaging();
}

void FollowUpLabel::ForceFollowUp() {
    // Speed left over from an earlier glide would carry the label off the target on the next
    // smoothing step.
    m_CurrentVelocity = engine::Vector3::zero;
    if (engine::Transform* target = m_Target.Get()) transform().SetPosition(target->position());
    LookAt();
}

void FollowUpLabel::SetDisplay(bool isDisplay) {
    for (const auto& text : m_TextList)
        if (text) text->SetEnabled(isDisplay);
    for (const auto& sprite : m_SpriteList)
        if (sprite) sprite->SetEnabled(isDisplay);
}

// m_UpdateType matches just one of the three handlers, so the label is not moved by several of
// them in the same frame.
void FollowUpLabel::Update() {
    if (m_UpdateType == UpdateType::Update && m_IsFollowUpActive) UpdateFollowUp();
}

void FollowUpLabel::LateUpdate() {
    if (m_UpdateType == UpdateType::LateUpdate && m_IsFollowUpActive) UpdateFollowUp();
}

void FollowUpLabel::FixedUpdate() {
    if (m_UpdateType == UpdateType::FixedUpdate && m_IsFollowUpActive) UpdateFollowUp();
}

void FollowUpLabel::UpdateFollowUp() {
    engine::Transform* target = m_Target.Get();
    // Without a target the label stays where it is and its tilt is not refreshed either.
    if (!target) return;
    // SmoothDamp both reads and updates m_CurrentVelocity, which is why it is a field and not a
    // local.
    transform().SetPosition(engine::Vector3::SmoothDamp(transform().position(), target->position(), m_CurrentVelocity,
                                                        m_MoveTime, engine::Time::deltaTime()));
    // Must follow the move, since the angle is worked out from the new position. The tilt itself
    // is not smoothed.
    LookAt();
}

void FollowUpLabel::LookAt() {
    engine::Transform* lookAt = m_LookAtTarget.Get();
    if (!lookAt) return;
    // Sideways part removed: the label only pitches about its x axis, it never turns.
    const engine::Vector3 position = transform().position();
    const engine::Vector3 target = lookAt->position();
    // From a label at the origin, a look-at target at (5, 3, 4) gives (0, 3, 4).
    const engine::Vector3 direction(0.0f, target.y - position.y, target.z - position.z);
    // The limit is a squared length, so it corresponds to about 0.00001 units. Below it the label
    // keeps its last rotation.
    if (direction.SqrMagnitude() < kMinLookSqrMagnitude) return;
    transform().SetRotation(engine::Quaternion::LookRotation(direction, engine::Vector3::up));
}

// The order matters: calling an empty std::function throws, so it is tested before the call. A
// true result also tells callers that m_Staging is set, which they rely on when using it
// unchecked.
bool FollowUpLabel::WantsStaging() const { return m_Staging && m_PlayStaging && m_PlayStaging(); }

} // namespace convoy
