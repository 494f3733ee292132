/*
 * Swaps a panel's header, picture, tint and extra objects to match one list entry chosen by index.
 * SetValue does the swap and remembers the index, which tells the next call whose objects to hide.
 * Awake runs it after the base class, because SetColor needs the changers built there.
 */
#include "game/stage/object/panel/SpritePanel.h"

namespace convoy {

const SpritePanel::SpriteData* SpritePanel::CurrentSpriteData() const {
    if (!m_CurrentSpriteData) return nullptr;
    return &m_SpriteDataList[*m_CurrentSpriteData];
}

void SpritePanel::Awake() {
    Panel::Awake();
    SetValue(m_Value);
}

void SpritePanel::Init() {
    HideElements(false);
    for (const auto& entry : m_SpriteDataList) SetObjectsActive(entry.m_SyncSceneObjectList, false);
}

bool SpritePanel::TryGetSpriteData(int index, const SpriteData*& spriteData) const {
    spriteData = nullptr;
    if (index < 0 || index >= static_cast<int>(m_SpriteDataList.size())) return false;
    spriteData = &m_SpriteDataList[static_cast<std::size_t>(index)];
    return true;
}

void SpritePanel::SetValue(int index) {
    const SpriteData* entry = nullptr;
    if (!TryGetSpriteData(index, entry)) return;
    m_Value = index;
    if (auto* header = m_HeaderText.Get()) header->SetText(entry->m_HeaderText);
    if (auto* sprite = m_SpriteRenderer.Get()) sprite->SetSprite(entry->m_Sprite);
    SetColor(engine::Color32(entry->m_BaseColor));

    // Hide first, then show: an object listed in both entries, or a repeat of the same index, must
    // end up visible.
    if (const SpriteData* previous = CurrentSpriteData()) SetObjectsActive(previous->m_SyncSceneObjectList, false);
    SetObjectsActive(entry->m_SyncSceneObjectList, true);
    m_CurrentSpriteData = static_cast<std::size_t>(index);
}

} // namespace convoy
