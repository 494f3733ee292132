#pragma once
// A label in the 3D scene (texts and sprites) that glides after a target transform and
// pitches to face a look-at transform. Its texts, sizes and colours come from callbacks of
// its user, so it can refresh itself from live values; handed out by FollowUpLabelManager.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/flow/StagingBase.h"

// Declared only: the world and UI text headers cannot meet in one file, and users of the
// label may well hold UI labels too.
namespace engine {
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace convoy {

class FollowUpLabel : public engine::Behaviour {
public:
    enum class UpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    using ValueGetter = std::function<std::string()>;
    using FloatGetter = std::function<std::optional<float>()>;
    using ColorGetter = std::function<std::optional<engine::Color32>()>;

    // One text of the label. A live callback that gives no value falls back on the default;
    // a property with neither is left as the template made it.
    class TextSettingsData {
    public:
        explicit TextSettingsData(ValueGetter getValue = {}, std::optional<float> defaultFontSize = {},
                                  std::optional<engine::Color32> defaultColor = {},
                                  std::optional<float> defaultOutLineWidth = {},
                                  std::optional<engine::Color32> defaultOutlineColor = {}, FloatGetter getFontSize = {},
                                  ColorGetter getColor = {}, FloatGetter getOutlineWidth = {},
                                  ColorGetter getOutlineColor = {})
            : m_DefaultFontSize(defaultFontSize), m_DefaultColor(defaultColor),
              m_DefaultOutlineWidth(defaultOutLineWidth), m_DefaultOutlineColor(defaultOutlineColor),
              m_GetValue(std::move(getValue)), m_GetFontSize(std::move(getFontSize)), m_GetColor(std::move(getColor)),
              m_GetOutlineWidth(std::move(getOutlineWidth)), m_GetOutlineColor(std::move(getOutlineColor)) {}

        const std::optional<float>& DefaultFontSize() const { return m_DefaultFontSize; }
        const std::optional<engine::Color32>& DefaultColor() const { return m_DefaultColor; }
        const std::optional<float>& DefaultOutlineWidth() const { return m_DefaultOutlineWidth; }
        const std::optional<engine::Color32>& DefaultOutlineColor() const { return m_DefaultOutlineColor; }
        const ValueGetter& GetValue() const { return m_GetValue; }
        const FloatGetter& GetFontSize() const { return m_GetFontSize; }
        const ColorGetter& GetColor() const { return m_GetColor; }
        const FloatGetter& GetOutlineWidth() const { return m_GetOutlineWidth; }
        const ColorGetter& GetOutlineColor() const { return m_GetOutlineColor; }

    private:
        std::optional<float> m_DefaultFontSize;
        std::optional<engine::Color32> m_DefaultColor;
        std::optional<float> m_DefaultOutlineWidth;
        std::optional<engine::Color32> m_DefaultOutlineColor;
        ValueGetter m_GetValue;
        FloatGetter m_GetFontSize;
        ColorGetter m_GetColor;
        FloatGetter m_GetOutlineWidth;
        ColorGetter m_GetOutlineColor;
    };

    class SpriteSettingsData {
    public:
        explicit SpriteSettingsData(std::optional<engine::Color32> defaultSpriteColor = {},
                                    ColorGetter getSpriteColor = {})
            : m_DefaultColor(defaultSpriteColor), m_GetColor(std::move(getSpriteColor)) {}

        const std::optional<engine::Color32>& DefaultColor() const { return m_DefaultColor; }
        const ColorGetter& GetColor() const { return m_GetColor; }

    private:
        std::optional<engine::Color32> m_DefaultColor;
        ColorGetter m_GetColor;
    };

    // Texts and sprites are paired with their settings by index; extra entries on either
    // side are left alone. A given move time replaces the template's.
    void Init(engine::Transform* target, std::vector<TextSettingsData> textSettingsDataList,
              std::optional<std::vector<SpriteSettingsData>> spriteSettingsDataList, std::function<bool()> playStaging,
              std::optional<float> moveTime = std::nullopt);
    // Reads every value again; plays the staging when the user's callback asks for it.
    void UpdateValue();
    // Jumps onto the target at once, without gliding.
    void ForceFollowUp();
    void SetTarget(engine::Transform* target) { m_Target = target; }
    void SetLookAtTarget(engine::Transform* lookAtTarget) { m_LookAtTarget = lookAtTarget; }
    // Shows or hides every text and sprite; following goes on.
    void SetDisplay(bool isDisplay);

    // Following runs only while set; nothing clears it, not even a release.
    bool IsFollowUpActive() const { return m_IsFollowUpActive; }
    void SetIsFollowUpActive(bool active) { m_IsFollowUpActive = active; }

    engine::Transform* Target() const { return m_Target.Get(); }
    engine::Transform* LookAtTarget() const { return m_LookAtTarget.Get(); }
    const engine::Vector3& CurrentVelocity() const { return m_CurrentVelocity; }

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Editor-set.
    UpdateType m_UpdateType = UpdateType::LateUpdate;
    // Smoothing time of the glide, in seconds.
    float m_MoveTime = 0.1f;
    std::vector<engine::Ref<engine::TextMesh>> m_TextList;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_SpriteList;
    // Played when the value refreshes; may be empty.
    engine::Ref<StagingBase> m_Staging;

private:
    void UpdateFollowUp();
    void LookAt();
    bool WantsStaging() const;

    engine::Ref<engine::Transform> m_LookAtTarget;
    engine::Ref<engine::Transform> m_Target;
    engine::Vector3 m_CurrentVelocity;
    std::vector<TextSettingsData> m_TextSettingsDataList;
    std::optional<std::vector<SpriteSettingsData>> m_SpriteSettingsDataList;
    std::function<bool()> m_PlayStaging;
    bool m_IsFollowUpActive = false;
};

} // namespace convoy
