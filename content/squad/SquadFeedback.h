#pragma once
// What the squad's changes look like to the player, read off the squad without changing it:
// - a pop-up over the squad when it grows ("+1 TANK") or a rider changes its kind (the new
//   kind's name, with an up mark when it hits harder and a down mark when it hits softer);
// - a badge over the squad with the tank count;
// - a red burst where a tank is lost, and a short camera shake while the squad drives on;
// - which way the gate just taken went, for the gate effect's look (GateEffectLook).
// Its particles draw from a fixed seed: they never take numbers from the game's random
// stream, so a run plays the same with them or without.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/character/NeoPlayer.h"
#include "game/character/TankUnit.h"
#include "game/stage/GameDefine.h"

namespace convoy {
class FollowUpLabel;
class StageObjectBase;
} // namespace convoy

namespace convoy::content {

class SquadFeedback : public engine::Behaviour {
public:
    // Editor-set.
    void SetSquad(NeoPlayer* squad) { m_Squad = squad; }
    // Played where a tank is lost; a system with a fixed seed.
    void SetLossBurst(engine::ParticleSystem* burst) { m_LossBurst = burst; }
    // How high over the squad's root the pop-ups rise from and the badge floats.
    void SetPopUpHeight(float height) { m_PopUpHeight = height; }
    // The badge follows this point, which is kept `height` over the squad (not a child of the
    // squad, whose children are its units).
    void SetBadgeAnchor(engine::Transform* anchor, float height) {
        m_BadgeAnchor = anchor;
        m_BadgeHeight = height;
    }

    // The pop-up text for a rider of `taken` kind joining a squad of `before` kind.
    static std::string RiderText(GameDefine::CharacterType before, GameDefine::CharacterType taken);
    static std::string GrowText(int added);
    // The kind's name as the player reads it.
    static const char* KindName(GameDefine::CharacterType kind);
    // Whether a gate of this kind makes the squad worse (a shorter range, a slower fire).
    static bool IsWorseGate(TankUnit::StageObjectType type, const StageObjectBase& gate);
    // Whether the gate the squad took this frame made it worse.
    static bool WorseGateTakenThisFrame();
    // The texts popped so far, oldest first (the last few).
    const std::vector<std::string>& PoppedTexts() const { return m_Popped; }
    int BadgeCount() const { return m_BadgeCount; }
    int LossBursts() const { return m_LossBursts; }

    void Start() override;
    // After the squad has taken this frame's contacts and moved.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnUnitHit(TankUnit& unit, TankUnit::StageObjectType type, StageObjectBase& object);
    void PopUp(const std::string& text);
    void ShowBadge(int count);
    void LoseTank(const engine::Vector3& where, bool drivesOn);
    GameDefine::CharacterType Kind() const;

    engine::Ref<NeoPlayer> m_Squad;
    engine::Ref<engine::ParticleSystem> m_LossBurst;
    engine::Ref<engine::Transform> m_BadgeAnchor;
    engine::Ref<FollowUpLabel> m_Badge;
    std::vector<engine::Ref<TankUnit>> m_Units;
    std::vector<bool> m_WasLive;
    std::vector<engine::Vector3> m_LastPosition;
    std::vector<std::string> m_Popped;
    float m_PopUpHeight = 2.0f;
    float m_BadgeHeight = 3.0f;
    int m_Count = -1;
    int m_BadgeCount = 0;
    int m_LossBursts = 0;
    GameDefine::CharacterType m_Kind{};
    bool m_RiderTaken = false;
    GameDefine::CharacterType m_RiderKind{};
};

// The feedback for `squad`, with its loss burst and badge anchor, under `parent`.
SquadFeedback& BuildSquadFeedback(NeoPlayer& squad, engine::Transform* parent);

} // namespace convoy::content
