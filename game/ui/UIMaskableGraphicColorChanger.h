/*
 * Connects the colour sequence of UIColorChanger to one UI graphic. The base's start, update and
 * end hooks all go through Apply, so each colour reaches the graphic the same way.
 */
#pragma once
// A colour changer that colours a UI graphic (an image or a text).
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIColorChanger.h"

namespace convoy {

class UIMaskableGraphicColorChanger : public UIColorChanger {
public:
    // Editor-set.
    void SetGraphic(engine::MaskableGraphic* graphic) { _graphic = graphic; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    engine::MaskableGraphic* Graphic() const { return _graphic.Get(); }

    void Start() override;
    void OnEnable() override;

protected:
    void OnStartColor(engine::Color32 color) override { Apply(color); }
    void OnUpdateColor(engine::Color32 color) override { Apply(color); }
    void OnEndColor(engine::Color32 color) override { Apply(color); }

private:
    void Apply(engine::Color32 color);

    engine::Ref<engine::MaskableGraphic> _graphic;
    // While false, neither Start nor OnEnable begins the change, and an owner has to call
    // ChangeStart, as UIReaction does.
    bool _playOnAwake = false;
};

} // namespace convoy
