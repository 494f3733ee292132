#pragma once
// A panel that shows a picture instead of a number (three-way fire, one more tank).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/panel/Panel.h"

namespace convoy {

class SpritePanel : public Panel {
public:
    struct SpriteData {
        std::shared_ptr<engine::Sprite> m_Sprite;
        engine::Color m_BaseColor = engine::Color::white;
        std::string m_HeaderText;
        // Shown while this entry is current.
        std::vector<engine::Ref<engine::SceneObject>> m_SyncSceneObjectList;
    };

    using StageObjectBase::Init;

    // Index of the current entry.
    int Value() const { return m_Value; }
    // The entry applied last; null before any.
    const SpriteData* CurrentSpriteData() const;

    // Applies the editor entry.
    void Awake() override;
    // Shows the elements and hides every entry's sync objects.
    void Init() override;

    // An index without an entry changes nothing.
    void SetValue(int index);
    bool TryGetSpriteData(int index, const SpriteData*& spriteData) const;

    // Editor-set (the index is the default).
    int m_Value = 0;
    engine::Ref<engine::TextMesh> m_HeaderText;
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    std::vector<SpriteData> m_SpriteDataList;

private:
    std::optional<std::size_t> m_CurrentSpriteData;
};

} // namespace convoy
