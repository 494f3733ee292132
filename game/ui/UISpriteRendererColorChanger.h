#pragma once
// A colour changer that colours a sprite renderer and plays whenever it is enabled.
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/UIColorChanger.h"

namespace convoy {

class UISpriteRendererColorChanger : public UIColorChanger {
public:
    // Editor-set.
    void SetGraphic(engine::SpriteRenderer* renderer) { _graphic = renderer; }
    engine::SpriteRenderer* Graphic() const { return _graphic.Get(); }

    void Start() override;
    void OnEnable() override { ChangeStart(); }

protected:
    void OnStartColor(engine::Color32 color) override { Apply(color); }
    void OnUpdateColor(engine::Color32 color) override { Apply(color); }
    void OnEndColor(engine::Color32 color) override { Apply(color); }

private:
    void Apply(engine::Color32 color);

    engine::Ref<engine::SpriteRenderer> _graphic;
};

} // namespace convoy
