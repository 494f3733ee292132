#pragma once
// The stage objects the course builder places from stage rows: the four gates, the drum with
// its riders, and the money item. Each Make function builds its meshes, textures and materials
// once and shares them between the instances of the template it returns.
#include <memory>

#include "engine/scene/Template.h"
#include "game/stage/GameDefine.h"
#include "game/stage/StageObjectTemplateList.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"

namespace convoy::content {

// One template per stage object kind, in the list's slot order: FireRatePanel, DistancePanel,
// TriplePanel, DrumGimmick, MoneyItem, TankPanel.
std::shared_ptr<const StageObjectTemplateList> MakeStageObjectTemplateList();

// The six drum riders: Tank_1 to Tank_5, then money.
std::shared_ptr<const DrumRidingObjectTemplateList> MakeDrumRidingObjectTemplateList();

engine::Template<FireRatePanel> MakeFireRatePanelTemplate();
engine::Template<DistancePanel> MakeDistancePanelTemplate();
engine::Template<TriplePanel> MakeTriplePanelTemplate();
engine::Template<TankPanel> MakeTankPanelTemplate();
engine::Template<DrumGimmick> MakeDrumGimmickTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders);
engine::Template<TankDrumRiding> MakeTankRiderTemplate(GameDefine::CharacterType kind);
engine::Template<MoneyDrumRiding> MakeMoneyRiderTemplate();
engine::Template<MoneyItem> MakeMoneyItemTemplate();

} // namespace convoy::content
