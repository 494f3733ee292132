#pragma once
// Sets the local scale of transforms from level bands; driven only through Change.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/stage/object/LevelScaleDataList.h"

namespace convoy {

class LevelScaleChanger : public engine::Behaviour {
public:
    class ScaleData {
    public:
        ScaleData() = default;
        ScaleData(engine::Transform* target, std::shared_ptr<const convoy::LevelScaleDataList> bands)
            : m_Target(target), m_LevelScaleDataList(std::move(bands)) {}
        engine::Transform* Target() const { return m_Target.Get(); }
        const std::shared_ptr<const convoy::LevelScaleDataList>& LevelScaleDataList() const {
            return m_LevelScaleDataList;
        }

    private:
        engine::Ref<engine::Transform> m_Target;
        std::shared_ptr<const convoy::LevelScaleDataList> m_LevelScaleDataList;
    };

    // Editor-set.
    void SetScaleDataList(std::vector<ScaleData> list) { m_ScaleDataList = std::move(list); }
    const std::vector<ScaleData>& ScaleDataList() const { return m_ScaleDataList; }

    // Without entries nothing changes, Level included. Entries whose target or bands are gone
    // are passed over.
    void Change(int level);
    int Level() const { return m_Level; }

private:
    std::vector<ScaleData> m_ScaleDataList;
    int m_Level = 0;
};

} // namespace convoy
