#pragma once
// A panel that shows an operator and a number ("+ 10"); the squad reads both when it takes it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/panel/Panel.h"

namespace convoy {

class NumberPanel : public Panel {
public:
    enum class OperatorType : int { Plus = 1, Minus = 2, Multiply = 3, Divide = 4 };

    // How one operator looks.
    struct OperatorData {
        OperatorType m_OperatorType = OperatorType::Plus;
        std::string m_OperatorString;
        engine::Color m_BaseColor = engine::Color::white;
        std::string m_HeaderText;
        // Shown while this operator is current.
        std::vector<engine::Ref<engine::SceneObject>> m_SyncSceneObjectList;

        const std::vector<engine::Ref<engine::SceneObject>>& SyncSceneObjectList() const {
            return m_SyncSceneObjectList;
        }
    };

    using StageObjectBase::Init;

    OperatorType OpeType() const { return m_OperatorType; }
    int Value() const { return m_Value; }
    // The entry applied last; null before any.
    const OperatorData* CurrentOperatorData() const;

    // Applies the editor operator and number.
    void Awake() override;
    // Shows the elements and hides every operator's sync objects.
    void Init() override;

    // An operator without an entry changes nothing.
    void SetValue(OperatorType operatorType, int value);
    // The first entry with that operator; null and false when there is none.
    bool TryGetOperatorData(OperatorType operatorType, const OperatorData*& operatorData) const;

    // Editor-set (the operator and number are the defaults).
    OperatorType m_OperatorType = OperatorType::Plus;
    int m_Value = 0;
    int m_NumOfDecimalPlaces = 0;
    engine::Ref<engine::TextMesh> m_HeaderText;
    engine::Ref<engine::TextMesh> m_Text;
    std::vector<OperatorData> m_OperatorDataList;

private:
    // Index into m_OperatorDataList.
    std::optional<std::size_t> m_CurrentOperatorData;
};

} // namespace convoy
