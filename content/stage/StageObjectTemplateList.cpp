/*
 * Gathers the stage object templates into one shared read-only list, building the rider list on
 * the way because the drum template takes it as an argument.
 */
#include "content/stage/StageObjectTemplates.h"

namespace convoy::content {

std::shared_ptr<const StageObjectTemplateList> MakeStageObjectTemplateList() {
    return std::make_shared<const StageObjectTemplateList>(std::vector<StageObjectTemplateList::TemplateType>{
        MakeFireRatePanelTemplate(),
        MakeDistancePanelTemplate(),
        MakeTriplePanelTemplate(),
        MakeDrumGimmickTemplate(MakeDrumRidingObjectTemplateList()),
        MakeMoneyItemTemplate(),
        MakeTankPanelTemplate(),
    });
}

} // namespace convoy::content
