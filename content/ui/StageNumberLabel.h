#pragma once
// A label that shows the stage being played ("STAGE {0}"), following GameParam: the stage
// is only known once the save and the tables are in, a few frames after the scene starts.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace convoy::content {

class StageNumberLabel : public engine::Behaviour {
public:
    // Editor-set. `format` takes the stage as {0}.
    void SetText(engine::Text* text) { m_Text = text; }
    void SetFormat(std::string format) { m_Format = std::move(format); }

    // The stage on the label; 0 before GameParam is there.
    int ShownStage() const { return m_ShownStage; }

    void Update() override;

private:
    engine::Ref<engine::Text> m_Text;
    std::string m_Format = "STAGE {0}";
    int m_ShownStage = 0;
};

} // namespace convoy::content
