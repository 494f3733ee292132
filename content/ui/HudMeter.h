#pragma once
// The in-game HUD's live values: the progress bar from the start line to the goal line and
// the money the squad has collected. It reads them each frame through plain sources, so it
// knows nothing of the squad or the course; the money label is rebuilt only on a change,
// and a rise gives the coin a little punch.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace convoy::content {

class HudMeter : public engine::Behaviour {
public:
    // 0 at the start line, 1 at the goal line; clamped. Unset: the bar stays where it is.
    void SetProgressSource(std::function<float()> source) { m_ProgressSource = std::move(source); }
    // Unset: the label stays where it is.
    void SetMoneySource(std::function<int()> source) { m_MoneySource = std::move(source); }

    float ShownProgress() const { return m_ShownProgress; }
    int ShownMoney() const { return m_ShownMoney; }

    // Editor-set.
    void SetBar(engine::Image* bar) { m_Bar = bar; }
    void SetMoneyText(engine::Text* text) { m_MoneyText = text; }
    // The coin beside the label; it swells by `scale` and settles over `seconds` on a rise.
    void SetMoneyIcon(engine::Transform* icon, float scale, float seconds) {
        m_MoneyIcon = icon;
        m_PunchScale = scale;
        m_PunchSeconds = seconds;
    }

    void Start() override;
    // After the squad has moved this frame.
    void LateUpdate() override;

private:
    void ShowMoney(int money);
    void Punch();

    std::function<float()> m_ProgressSource;
    std::function<int()> m_MoneySource;
    engine::Ref<engine::Image> m_Bar;
    engine::Ref<engine::Text> m_MoneyText;
    engine::Ref<engine::Transform> m_MoneyIcon;
    float m_PunchScale = 1;
    float m_PunchSeconds = 0;
    float m_PunchLeft = 0;
    float m_ShownProgress = 0;
    int m_ShownMoney = 0;
};

} // namespace convoy::content
