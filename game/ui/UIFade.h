#pragma once
// Colours a full-screen panel through a colour sequence for a fade in or out. Scene
// content may use it; the game's own screen fade is FadeManager.
#include <memory>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Color32.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ColorChangerSettingAsset.h"
#include "game/ui/UIColorChanger.h"

namespace convoy {

class UIFade : public SingletonBehaviour<UIFade> {
public:
    enum class FadeState : int { None = 0, In = 1, Out = 2 };

    // Raised with the fade that just ended.
    engine::Event<FadeState> EndEvent;

    void SetFade(FadeState fadeState);
    void StartFade();
    FadeState State() const { return _state; }

    // Editor-set.
    void SetColorChanger(UIColorChanger* changer) { _uiColorChanger = changer; }
    void SetFadeInColorInfo(std::shared_ptr<const ColorChangerSettingAsset> asset) { _fadeInColorInfo = std::move(asset); }
    void SetFadeOutColorInfo(std::shared_ptr<const ColorChangerSettingAsset> asset) { _fadeOutColorInfo = std::move(asset); }
    void SetPanel(engine::MaskableGraphic* graphic) { _maskableGraphic = graphic; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Init();
    void ChangePanelColor(engine::Color32 color);
    void ChangeEnd(engine::Color32 color);

    engine::Ref<UIColorChanger> _uiColorChanger;
    std::shared_ptr<const ColorChangerSettingAsset> _fadeInColorInfo;
    std::shared_ptr<const ColorChangerSettingAsset> _fadeOutColorInfo;
    engine::Ref<engine::MaskableGraphic> _maskableGraphic;
    FadeState _state = FadeState::None;
};

} // namespace convoy
