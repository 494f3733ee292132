#pragma once
// Holds several parameter sets for one changer and applies one by index.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/effect/VfxParametersChanger.h"
#include "game/effect/VfxParametersData.h"

namespace convoy::Vfx {

class VfxParametersSwitcher : public engine::Behaviour {
public:
    // Outside the list nothing happens and Index keeps its value.
    void Change(int index);
    int Index() const { return m_Index; }

    void Awake() override;
    void OnEnable() override;

    // Editor-set.
    engine::Ref<VfxParametersChanger> m_Changer;
    std::vector<std::shared_ptr<VfxParametersData>> m_DataList;
    bool m_PlayOnAwake = false;
    int m_AwakeDataIndex = 0;

private:
    int m_Index = 0;
};

} // namespace convoy::Vfx
