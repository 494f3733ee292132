#pragma once
// The animated title of a result panel: a procedural motion and a colour animation played
// together. EndEvent is raised once, on the first frame after both are over, which is when
// the panel shows its button.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "game/ui/UIMaskableGraphicColorChanger.h"

namespace convoy {

class UIResultTitle : public engine::Behaviour {
public:
    engine::Event<> EndEvent;

    // Forgets a previous show and end.
    void Init();
    // Restarts the motion and the colour animation.
    void Show();
    bool IsShow() const { return _isShow; }
    bool IsEnd() const { return _isEnd; }

    RepetitiveAffectedObjectTransform* Motion() const { return _repetitiveAffectedObjectTransform.Get(); }
    UIMaskableGraphicColorChanger* ColorChanger() const { return _uiMaskableGraphicColorChanger.Get(); }
    // Editor-set. An unset part counts as already over.
    void SetRepetitiveAffectedObjectTransform(RepetitiveAffectedObjectTransform* motion) {
        _repetitiveAffectedObjectTransform = motion;
    }
    void SetUIMaskableGraphicColorChanger(UIMaskableGraphicColorChanger* changer) {
        _uiMaskableGraphicColorChanger = changer;
    }

    void Update() override;

private:
    engine::Ref<RepetitiveAffectedObjectTransform> _repetitiveAffectedObjectTransform;
    engine::Ref<UIMaskableGraphicColorChanger> _uiMaskableGraphicColorChanger;
    bool _isShow = false;
    bool _isEnd = false;
};

} // namespace convoy
