/*
 * Pulls progress and money from optional sources late in the frame and pushes them to whichever
 * widgets are set. The shown values are kept even without a widget, and Start draws them as they
 * stand.
 */
#include "content/ui/HudMeter.h"

#include <algorithm>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace convoy::content {

void HudMeter::Start() {
    if (engine::Image* bar = m_Bar.Get()) bar->SetFillAmount(m_ShownProgress);
    if (engine::Text* text = m_MoneyText.Get()) text->SetText(std::to_string(m_ShownMoney));
}

void HudMeter::LateUpdate() {
    if (m_ProgressSource) {
        m_ShownProgress = engine::Mathf::Clamp01(m_ProgressSource());
        if (engine::Image* bar = m_Bar.Get()) bar->SetFillAmount(m_ShownProgress);
    }
    if (m_MoneySource) {
        const int money = m_MoneySource();
        if (money != m_ShownMoney) {
            // Compared before ShowMoney overwrites the old value; a drop changes the label without
            // a punch.
            if (money > m_ShownMoney) Punch();
            ShowMoney(money);
        }
    }
    if (m_PunchLeft > 0) {
        m_PunchLeft = std::max(0.0f, m_PunchLeft - engine::Time::deltaTime());
        if (engine::Transform* icon = m_MoneyIcon.Get()) {
            const float k = m_PunchSeconds > 0 ? m_PunchLeft / m_PunchSeconds : 0.0f;
            // Squaring k makes the swell fall quickly, then ease out: with a scale of 1.4 and half
            // the time left, 1 + 0.4 * 0.25 = 1.1. At zero left it lands on 1.
            const float scale = 1.0f + (m_PunchScale - 1.0f) * k * k;
            icon->SetLocalScale({scale, scale, 1.0f});
        }
    }
}

void HudMeter::ShowMoney(int money) {
    m_ShownMoney = money;
    if (engine::Text* text = m_MoneyText.Get()) text->SetText(std::to_string(money));
}

void HudMeter::Punch() { m_PunchLeft = m_PunchSeconds; }

} // namespace convoy::content
