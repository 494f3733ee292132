#pragma once
// Fits its UI rectangle to the screen's safe area, and refits it whenever the device
// orientation changes (every frame while the orientation is undetermined).
#include "engine/core/Ref.h"
#include "engine/input/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace convoy {

class PaddingSafeArea : public engine::Behaviour {
public:
    void CheckSafeArea();

    void Awake() override;
    void Start() override { CheckSafeArea(); }
    void Update() override { CheckSafeArea(); }

private:
    engine::Ref<engine::RectTransform> m_Rect;
    engine::DeviceOrientation m_PrevOrientation = engine::DeviceOrientation::Unknown;
};

} // namespace convoy
