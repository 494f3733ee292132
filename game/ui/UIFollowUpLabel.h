#pragma once
// A label on a UI canvas that glides after the screen position of a target transform, as
// seen by the manager's camera. Handed out by UIFollowUpLabelManager.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Declared only: the world and UI text headers cannot meet in one file.
namespace engine {
class Text;
} // namespace engine

namespace convoy {

class UIFollowUpLabel : public engine::Behaviour {
public:
    enum class UpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    using ValueGetter = std::function<std::string()>;
    using FloatGetter = std::function<std::optional<float>()>;
    using ColorGetter = std::function<std::optional<engine::Color32>()>;

    // One text of the label. The defaults are always applied at Init; on a refresh only the
    // properties with a live callback change (to the default when the callback gives nothing).
    class TextSettingsData {
    public:
        TextSettingsData(float defaultFontSize, engine::Color32 defaultColor, float defaultOutLineWidth,
                         engine::Color32 defaultOutlineColor, ValueGetter getValue = {}, FloatGetter getFontSize = {},
                         ColorGetter getColor = {}, FloatGetter getOutlineWidth = {}, ColorGetter getOutlineColor = {})
            : m_DefaultFontSize(defaultFontSize), m_DefaultColor(defaultColor),
              m_DefaultOutlineWidth(defaultOutLineWidth), m_DefaultOutlineColor(defaultOutlineColor),
              m_GetValue(std::move(getValue)), m_GetFontSize(std::move(getFontSize)), m_GetColor(std::move(getColor)),
              m_GetOutlineWidth(std::move(getOutlineWidth)), m_GetOutlineColor(std::move(getOutlineColor)) {}

        float DefaultFontSize() const { return m_DefaultFontSize; }
        engine::Color32 DefaultColor() const { return m_DefaultColor; }
        float DefaultOutlineWidth() const { return m_DefaultOutlineWidth; }
        engine::Color32 DefaultOutlineColor() const { return m_DefaultOutlineColor; }
        const ValueGetter& GetValue() const { return m_GetValue; }
        const FloatGetter& GetFontSize() const { return m_GetFontSize; }
        const ColorGetter& GetColor() const { return m_GetColor; }
        const FloatGetter& GetOutlineWidth() const { return m_GetOutlineWidth; }
        const ColorGetter& GetOutlineColor() const { return m_GetOutlineColor; }

    private:
        float m_DefaultFontSize;
        engine::Color32 m_DefaultColor;
        float m_DefaultOutlineWidth;
        engine::Color32 m_DefaultOutlineColor;
        ValueGetter m_GetValue;
        FloatGetter m_GetFontSize;
        ColorGetter m_GetColor;
        FloatGetter m_GetOutlineWidth;
        ColorGetter m_GetOutlineColor;
    };

    void Init(engine::Transform* target, std::vector<TextSettingsData> textSettingsDataList,
              std::optional<float> moveTime = std::nullopt);
    void UpdateValue();
    // Jumps onto the target's screen point at once (no-op without a camera).
    void ForceFollowUp();
    // Stores both and reads the canvas's render mode and rectangle.
    void SetDisplayTarget(engine::Camera* camera, engine::Canvas* canvas);

    bool IsFollowUpActive() const { return m_IsFollowUpActive; }
    void SetIsFollowUpActive(bool active) { m_IsFollowUpActive = active; }

    engine::Transform* Target() const { return m_Target.Get(); }
    engine::Camera* GetCamera() const { return m_Camera.Get(); }
    engine::Canvas* GetCanvas() const { return m_Canvas.Get(); }
    engine::RenderMode CanvasRenderMode() const { return m_CanvasRenderMode; }
    const engine::Vector3& CurrentVelocity() const { return m_CurrentVelocity; }

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Editor-set.
    UpdateType m_UpdateType = UpdateType::LateUpdate;
    float m_MoveTime = 0.1f;
    std::vector<engine::Ref<engine::Text>> m_TextList;

private:
    void UpdateFollowUp();
    // The target's place in the canvas rectangle's plane; false when it cannot be had.
    bool TryGetCanvasPoint(const engine::Vector3& screenPoint, engine::Vector2& localPoint) const;

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::RenderMode m_CanvasRenderMode = engine::RenderMode::ScreenSpaceOverlay;
    engine::Ref<engine::RectTransform> m_CanvasRectTransform;
    engine::Ref<engine::Transform> m_Target;
    engine::Vector3 m_CurrentVelocity;
    std::vector<TextSettingsData> m_TextSettingsDataList;
    bool m_IsFollowUpActive = false;
};

} // namespace convoy
