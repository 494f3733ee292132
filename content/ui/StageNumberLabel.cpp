/*
 * Checks the stage each frame but formats the text only when it differs from the last one shown;
 * without GameParam the label stays as it is.
 */
#include "content/ui/StageNumberLabel.h"

#include "engine/core/StringFormat.h"
#include "game/flow/GameParam.h"

namespace convoy::content {

void StageNumberLabel::Update() {
    const GameParam* param = GameParam::Instance();
    if (!param || param->CurrentStage() == m_ShownStage) return;
    m_ShownStage = param->CurrentStage();
    if (engine::Text* text = m_Text.Get()) text->SetText(engine::Format(m_Format, m_ShownStage));
}

} // namespace convoy::content
