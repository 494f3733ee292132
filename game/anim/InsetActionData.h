#pragma once
// An action placed at a point of an animation (a fraction of its length), run at most once
// per pass.
#include <functional>

namespace convoy {

class InsetActionData {
public:
    InsetActionData(std::function<void()> action, float invokeTime)
        : m_Action(std::move(action)), m_InvokeTime(invokeTime) {}

    float InvokeTime() const { return m_InvokeTime; }
    void SetInvokeTime(float value) { m_InvokeTime = value; }
    bool Invoked() const { return m_Invoked; }
    void SetInvoked(bool value) { m_Invoked = value; }

    void Invoke() {
        if (m_Invoked) return;
        if (m_Action) m_Action();
        m_Invoked = true;
    }
    void Reset() { m_Invoked = false; }

private:
    std::function<void()> m_Action;
    float m_InvokeTime;
    bool m_Invoked = false;
};

} // namespace convoy
