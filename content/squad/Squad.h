#pragma once
// The player's side of the game scene: the squad with its ten tank units, the five tank
// models, the bullets and their generator, the five one-shot effects, the five sounds and
// the touch input. Each Make function builds its meshes, materials and clips once and shares
// them between the instances of what it returns.
#include <memory>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/audio/SEParam.h"
#include "game/character/Bullet.h"
#include "game/character/BulletGenerator.h"
#include "game/character/NeoPlayer.h"
#include "game/character/PlayerCharacterDataList.h"
#include "game/character/PlayerParam.h"
#include "game/character/Tank.h"
#include "game/character/TankUnit.h"
#include "game/character/UnitArrangementSystem.h"
#include "game/effect/EffectDataList.h"
#include "game/input/InputManager.h"
#include "game/input/TouchParam.h"
#include "game/stage/GameDefine.h"

namespace convoy::content {

// The squad root (NeoPlayer, formation, crash animation, level-up point) with ten tank units
// under it, placed at the start line. The course lays out for it and initialises it.
NeoPlayer& BuildSquad(engine::Transform* parent);
// The bullet generator with one template per bullet type.
BulletGenerator& BuildBulletGenerator(engine::Transform* parent);
// The input manager, with the gesture classifier beside it. Build it before the squad: its
// frame update then runs first, so the squad and its tanks read this frame's touch.
InputManager& BuildInput(engine::Transform* parent);

// Data assets.
std::shared_ptr<const PlayerParam> MakePlayerParam();
std::shared_ptr<const TouchParam> MakeTouchParam();
std::shared_ptr<const PlayerCharacterDataList> MakePlayerCharacterDataList();
std::shared_ptr<const Effect::EffectDataList> MakeEffectDataList();
std::shared_ptr<const SEParam> MakeSEParam();

// Formation i holds i + 1 slots, for one to ten tanks.
std::vector<UnitArrangementSystem::ArrangementData> MakeFormations();
// A kind's fine offsets per formation and slot: heavier tanks stand a little further apart.
std::vector<UnitArrangementSystem::ArrangementData> MakeKindOffsets(GameDefine::CharacterType kind);
// Pattern 0 straight ahead, pattern 1 three ways (-15, 0, +15 degrees about the vertical).
std::vector<BulletShooter::DirectionData> MakeSpreadPatterns();

// Templates.
engine::Template<Tank> MakeTankTemplate(GameDefine::CharacterType kind);
engine::Template<TankUnit> MakeTankUnitTemplate(std::shared_ptr<const PlayerCharacterDataList> characters);
engine::Template<Bullet> MakeBulletTemplate(BulletGenerator::BulletType type);
engine::Template<Effect::EffectPlayer> MakeEffectTemplate(Effect::EffectType type);

} // namespace convoy::content
