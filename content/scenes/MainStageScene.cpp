/*
 * Assembles the main game scene in code and registers the function that does so. The managers and
 * data tables come first, then input, bullets, camera and course, and then the screens, whose
 * displays read the squad and stage through small callbacks. The game manager comes near the end,
 * since it ties together the stage, the screens and the two camera stagings. The squad may be
 * missing, so what depends on it is either guarded or left out.
 */
#include "content/Content.h"
#include "content/camera/CameraRig.h"
#include "content/camera/RoadFraming.h"
#include "content/course/Course.h"
#include "content/debug/DebugMenuContent.h"
#include "content/flow/CameraStaging.h"
#include "content/scenes/Scenes.h"
#include "content/squad/Squad.h"
#include "content/squad/SquadFeedback.h"
#include "content/ui/FadeCover.h"
#include "content/ui/HoldHint.h"
#include "content/ui/HudMeter.h"
#include "content/ui/LabelManagers.h"
#include "content/ui/PauseOverlay.h"
#include "content/ui/Screens.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/ExternalIntegrationManager.h"
#include "game/audio/AudioManager.h"
#include "game/character/NeoPlayer.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/SaveDataManager.h"
#include "game/data/StageDataTable.h"
#include "game/data/UpgradeDataTable.h"
#include "game/effect/EffectManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameParam.h"
#include "game/meta/WalletManager.h"
#include "game/stage/LaneManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/object/Road.h"

namespace convoy::content {

namespace {

using engine::SceneObject;

// Survive reloads: the publisher SDK is started once per run (a reloaded scene's copy
// removes itself without touching the SDK again), and GameParam carries the debug stage
// choice and the switch to random order from one level to the next. Everything else is
// made fresh with each level, so the save file stays the only carrier of progress.
constexpr bool kKeepExternalIntegration = true;
constexpr bool kKeepGameParam = true;

// Stage progression as the designers set it.
constexpr int kStartStage = 1;
constexpr bool kStageRandom = false;
constexpr bool kRandomAfterAllClear = true;

void BuildManagers(engine::Transform* root) {
    SceneObject::Create("ExternalIntegrationManager", root)
        .AddComponent<ExternalIntegrationManager>()
        .SetDontDestroy(kKeepExternalIntegration);

    auto& param = SceneObject::Create("GameParam", root).AddComponent<GameParam>();
    param.m_startStage = kStartStage;
    param.m_isStageRandom = kStageRandom;
    param.m_stageAllClearStartStageRandom = kRandomAfterAllClear;
    param.SetDontDestroy(kKeepGameParam);

    // The four tables share one object, so they come and go together.
    auto& data = SceneObject::Create("DataTables", root);
    data.AddComponent<CharacterDataTable>();
    data.AddComponent<StageDataTable>();
    data.AddComponent<LevelEndSequenceDataTable>();
    data.AddComponent<UpgradeDataTable>();
    SceneObject::Create("SaveDataManager", root).AddComponent<SaveDataManager>();
    // Made fresh with each level like the save manager: the file carries the wallet across.
    SceneObject::Create("WalletManager", root).AddComponent<WalletManager>();

    auto& audioObject = SceneObject::Create("AudioManager", root);
    // The source lives on the same object as the manager that is given its pointer, so neither
    // outlasts the other.
    auto& source = audioObject.AddComponent<engine::AudioSource>();
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.SetSEParam(MakeSEParam());
    audio.SetAudioSource(&source);

    auto& effects = SceneObject::Create("EffectManager", root).AddComponent<Effect::EffectManager>();
    effects.m_EffectDataList = MakeEffectDataList();
}

// The settings are copied, so the caller's may be locals. A null target is allowed: the camera
// move still plays and only the effect is skipped.
CameraStaging& BuildStaging(const char* name, const CameraStaging::Settings& settings,
                            engine::Transform* target) {
    auto& staging = SceneObject::Create(name).AddComponent<CameraStaging>();
    staging.SetSettings(settings);
    staging.SetTarget(target);
    return staging;
}

void BuildMainStage(engine::Scene&) {
    BuildManagers(nullptr);
    // Input first: its frame update then runs before the squad's, which reads this frame's touch.
    BuildInput(nullptr);
    BuildBulletGenerator(nullptr);
    CameraRig rig = BuildCameraRig(nullptr);
    StageManager& stage = BuildCourse(nullptr);
    // Null when the course has no squad; the code below tests for it before use.
    NeoPlayer* squad = stage.m_NeoPlayer.Get();
    // The callbacks run long after this function has returned, so they hold Refs and test them on
    // every call instead of trusting a raw pointer.
    engine::Ref<StageManager> course(&stage);
    // The centre is the midpoint of the outer lane edges, so it follows the lanes if they are not
    // centred on x 0: edges at -3 and 5 give 1. With no stage or lane manager it falls back to 0.
    rig.framing.SetRoadCentre([course] {
        const LaneManager* lanes = course ? course->LaneManager() : nullptr;
        return lanes ? (lanes->LeftEdge() + lanes->RightEdge()) * 0.5f : 0.0f;
    });

    Screens screens = BuildScreens(nullptr);
    if (screens.hud) {
        engine::Ref<NeoPlayer> squadRef(squad);
        engine::Ref<StageManager> stageRef(&stage);
        screens.hud->SetMoneySource([squadRef] { return squadRef ? squadRef->Money() : 0; });
        // Progress is the squad's z divided by the road's length, which takes the road to start at
        // z 0: z 50 on a road of 200 gives 0.25. A missing road or a length of zero gives 0 and
        // avoids the division. The result is not clamped here, so a squad beyond the end gives
        // more than 1.
        screens.hud->SetProgressSource([squadRef, stageRef] {
            if (!squadRef || !stageRef || !stageRef->m_Road) return 0.0f;
            const float length = stageRef->m_Road->Length();
            return length > 0.0f ? squadRef->transform().position().z / length : 0.0f;
        });
    }
    if (screens.holdHint) {
        engine::Ref<NeoPlayer> squadRef(squad);
        // True only while the player has control and the squad is not moving, so the hint stays
        // away when control is off, whatever the squad's status.
        screens.holdHint->SetWaitingSource([squadRef] {
            return squadRef && squadRef->IsControlActive() &&
                   squadRef->CurrentStatus() != NeoPlayer::Status::Move;
        });
    }
    if (screens.hudWallet) {
        engine::Ref<NeoPlayer> squadRef(squad);
        // What the level would bank: the wallet and the coins the squad carries.
        screens.hudWallet->SetExtraSource([squadRef] { return squadRef ? squadRef->Money() : 0; });
    }
    BuildLabelManagers(&rig.output, nullptr);
    if (squad) BuildSquadFeedback(*squad, nullptr);
    if (DebugMenuEnabled()) BuildDebugMenu(nullptr);
    BuildFadeCover(nullptr);
    BuildPauseOverlay(nullptr);

    engine::Transform* squadTransform = squad ? &squad->transform() : nullptr;
    // The glide ends at 1.1 s and the staging at 1.4 s, so the camera rests for 0.3 s before the
    // game moves on. Keep duration at or above swingSeconds, or the swing is cut short.
    CameraStaging::Settings goal;
    goal.duration = 1.4f;
    goal.pullBack = 1.0f;
    goal.swing = 0.7f;
    goal.swingSeconds = 1.1f;
    goal.effect = Effect::EffectType::LevelUp;
    // Only the shake is switched on: pull back stays 0, swing stays at its resting 0.5 and no
    // effect is set, so the target goes unused here.
    CameraStaging::Settings death;
    death.duration = 1.0f;
    death.shake = true;

    // Made after the stage and screens because it stores pointers to them. Both stagings are
    // separate objects, so each keeps its own settings and clock.
    auto& game = SceneObject::Create("GameManager").AddComponent<GameManager>();
    game.m_Stage = &stage;
    game.m_UiTitle = screens.title;
    game.m_UiGame = screens.game;
    game.m_UiResult = screens.result;
    game.m_GoalStaging = &BuildStaging("GoalStaging", goal, squadTransform);
    game.m_DeathStaging = &BuildStaging("DeathStaging", death, squadTransform);
}

} // namespace

void RegisterMainStageScene() {
    // Only hands over the builder; nothing of the scene is created by this call.
    engine::SceneManager::RegisterScene(kGameScene, BuildMainStage);
}

} // namespace convoy::content
