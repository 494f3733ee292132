// The squad root with its ten tank units, the tank unit template, and the touch input.
#include "content/squad/Squad.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/anim/SimpleAnim.h"
#include "game/input/TouchController.h"

namespace convoy::content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::SceneObject;

// --- Tuning ----------------------------------------------------------------------------------
// Every unit the squad can ever have; the formations go up to this many.
constexpr int kTankUnitCount = 10;
constexpr GameDefine::CharacterType kInitialKind = GameDefine::CharacterType::Tank_1;
// Where the level-up burst rises: the middle of a full squad, just above the road.
const engine::Vector3 kLevelUpPoint{0, 0.05f, -0.8f};
// Where a tank's model-change effect plays, on the tank.
const engine::Vector3 kModelChangePoint{0, 0.4f, 0};
// The crash: the tanks are thrown back and tip up, then settle (seconds, units, degrees).
constexpr float kCrashSeconds = 0.5f;
constexpr float kCrashKnockBack = 0.6f;
constexpr float kCrashHop = 0.25f;
constexpr float kCrashTip = 9.0f;
// ---------------------------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> CrashClip() {
    auto clip = engine::AnimationClip::Create("SquadCrash");
    const float t = kCrashSeconds;
    clip->SetCurve("Units", AnimatedProperty::LocalPositionZ,
                   AnimationCurve({Keyframe(0, 0), Keyframe(t * 0.16f, -kCrashKnockBack),
                                   Keyframe(t * 0.5f, kCrashKnockBack * 0.15f), Keyframe(t, 0)}));
    clip->SetCurve("Units", AnimatedProperty::LocalPositionY,
                   AnimationCurve({Keyframe(0, 0), Keyframe(t * 0.2f, kCrashHop), Keyframe(t * 0.5f, 0),
                                   Keyframe(t * 0.7f, kCrashHop * 0.2f), Keyframe(t, 0)}));
    clip->SetCurve("Units", AnimatedProperty::LocalEulerX,
                   AnimationCurve({Keyframe(0, 0), Keyframe(t * 0.18f, -kCrashTip),
                                   Keyframe(t * 0.55f, kCrashTip * 0.3f), Keyframe(t, 0)}));
    clip->SetWrapMode(engine::WrapMode::Once);
    return clip;
}

} // namespace

engine::Template<TankUnit> MakeTankUnitTemplate(std::shared_ptr<const PlayerCharacterDataList> characters) {
    const auto patterns = MakeSpreadPatterns();
    return {"TankUnit", [characters, patterns](SceneObject& root) -> TankUnit& {
                auto& unit = root.AddComponent<TankUnit>();
                auto& gun = root.AddComponent<BulletShooter>();
                gun.m_DirectionDataList = patterns;
                unit.m_BulletShooter = &gun;
                unit.m_CharacterDataList = characters;
                unit.m_CharacterRoot = &SceneObject::Create("Models", &root.transform()).transform();
                auto& point = SceneObject::Create("ModelChangePoint", &root.transform());
                point.transform().SetLocalPosition(kModelChangePoint);
                unit.m_EffectPlayPointList.m_PointDataList = {
                    {Effect::EffectType::ModelChange, &point.transform()}};
                return unit;
            }};
}

NeoPlayer& BuildSquad(engine::Transform* parent) {
    auto& root = SceneObject::Create("Squad", parent);
    auto& player = root.AddComponent<NeoPlayer>();
    auto& formation = root.AddComponent<UnitArrangementSystem>();
    formation.m_ArrangementDataList = MakeFormations();
    player.m_UnitArrangementSystem = &formation;
    player.m_Param = MakePlayerParam();
    player.m_InitCharacterType = kInitialKind;

    root.AddComponent<engine::Animator>();
    auto& anim = root.AddComponent<SimpleAnim>();
    anim.SetClipList({CrashClip()});
    anim.SetPlayOnAwake(false);
    player.m_Anim = &anim;

    auto& levelUp = SceneObject::Create("LevelUpPoint", &root.transform());
    levelUp.transform().SetLocalPosition(kLevelUpPoint);
    player.m_EffectPlayPointList.m_PointDataList = {{Effect::EffectType::LevelUp, &levelUp.transform()}};

    // The crash clip moves this holder, so the squad root the camera follows stays steady.
    auto& units = SceneObject::Create("Units", &root.transform());
    const engine::Template<TankUnit> unitTemplate = MakeTankUnitTemplate(MakePlayerCharacterDataList());
    for (int i = 0; i < kTankUnitCount; ++i) {
        TankUnit* unit = engine::Instantiate(unitTemplate, &units.transform());
        unit->sceneObject().SetName("TankUnit" + std::to_string(i));
        player.m_TankUnitList.emplace_back(unit);
    }
    return player;
}

InputManager& BuildInput(engine::Transform* parent) {
    auto& object = SceneObject::Create("Input", parent);
    auto& input = object.AddComponent<InputManager>();
    object.AddComponent<TouchController>().m_TouchParam = MakeTouchParam();
    return input;
}

} // namespace convoy::content
