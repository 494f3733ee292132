#pragma once
// A tank on a drum, tinted in its kind's colour; picking it up turns the squad into that kind.
#include "engine/core/Ref.h"
#include "game/stage/GameDefine.h"
#include "game/stage/object/gimmick/DrumRiding.h"
#include "game/ui/RendererColorChanger.h"

namespace convoy {

class TankDrumRiding : public DrumRiding {
public:
    using StageObjectBase::Init;

    GameDefine::CharacterType ChangeCharacterType() const { return m_ChangeCharacterType; }

    // Also tints the rider from its kind's character row; without a row it keeps its look.
    void Init() override;
    void OnChangeLevel(int) override {}
    void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

    // Editor-set.
    GameDefine::CharacterType m_ChangeCharacterType = GameDefine::CharacterType::Tank_1;
    engine::Ref<RendererColorChanger> m_ColorChanger;
};

} // namespace convoy
