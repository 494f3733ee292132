/*
 * Shows an operator and a number in the style of the matching table entry. SetValue does the work,
 * from Awake with the editor defaults or later with new ones, and remembers the entry so the next
 * change can hide its objects.
 */
#include "game/stage/object/panel/NumberPanel.h"

#include "engine/core/StringFormat.h"

namespace convoy {

const NumberPanel::OperatorData* NumberPanel::CurrentOperatorData() const {
    if (!m_CurrentOperatorData) return nullptr;
    return &m_OperatorDataList[*m_CurrentOperatorData];
}

void NumberPanel::Awake() {
    Panel::Awake();
    SetValue(m_OperatorType, m_Value);
}

void NumberPanel::Init() {
    HideElements(false);
    // The remembered entry is kept, so its objects stay hidden until the next SetValue.
    for (const auto& entry : m_OperatorDataList) SetObjectsActive(entry.m_SyncSceneObjectList, false);
}

bool NumberPanel::TryGetOperatorData(OperatorType operatorType, const OperatorData*& operatorData) const {
    operatorData = nullptr;
    for (const auto& entry : m_OperatorDataList) {
        if (entry.m_OperatorType == operatorType) {
            operatorData = &entry;
            return true;
        }
    }
    return false;
}

void NumberPanel::SetValue(OperatorType operatorType, int value) {
    const OperatorData* entry = nullptr;
    if (!TryGetOperatorData(operatorType, entry)) return;
    m_OperatorType = operatorType;
    m_Value = value;

    if (auto* header = m_HeaderText.Get()) header->SetText(entry->m_HeaderText);
    // "{{0:F{0}}}" with 2 gives "{0:F2}".
    const std::string numberFormat = engine::Format("{{0:F{0}}}", m_NumOfDecimalPlaces);
    // With operator string "+", value 10 and no decimals this reads "+ 10".
    if (auto* text = m_Text.Get())
        text->SetText(entry->m_OperatorString + " " + engine::Format(numberFormat, m_Value));
    SetColor(engine::Color32(entry->m_BaseColor));

    // Hiding comes before showing, so an object shared by both entries, or the same operator
    // applied again, ends up visible.
    if (const OperatorData* previous = CurrentOperatorData()) SetObjectsActive(previous->m_SyncSceneObjectList, false);
    SetObjectsActive(entry->m_SyncSceneObjectList, true);
    // Pointer difference gives the index: the third entry stores 2.
    m_CurrentOperatorData = static_cast<std::size_t>(entry - m_OperatorDataList.data());
}

} // namespace convoy
