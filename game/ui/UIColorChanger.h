#pragma once
// Plays a timed colour sequence: from the colour it shows, blend linearly to each step's
// colour over its transition time, hold it for its display time, then end or start over.
// Each colour produced goes to OnUpdateColor and UpdateEvent; the hooks let subclasses
// apply it to a graphic, while a plain changer only raises its events.
#include <memory>

#include "engine/core/Color32.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "game/ui/ColorChangerSettingAsset.h"

namespace convoy {

class UIColorChanger : public engine::Behaviour {
public:
    // Editor-set: start over after the last step instead of ending.
    bool IsLoop = false;
    // Raised with the default colour on reset.
    engine::Event<engine::Color32> StartEvent;
    // Raised with every colour the sequence produces.
    engine::Event<engine::Color32> UpdateEvent;
    // Raised with the last colour when a non-looping sequence ends.
    engine::Event<engine::Color32> EndEvent;

    void ChangeStart();
    void ChangeStop();
    void DefaultColorReset();
    // An asset without steps is ignored.
    void SetColorInfo(std::shared_ptr<const ColorChangerSettingAsset> colorChangerSettingAsset);

    const std::shared_ptr<const ColorChangerSettingAsset>& ColorInfoList() const { return _colorInfoList; }
    engine::Color32 CurrentColor() const { return _currentColor; }
    bool IsChanging() const { return m_IsChanging; }
    // Editor-set sequence, taken as is (SetColorInfo is the run-time switch).
    void SetColorInfoList(std::shared_ptr<const ColorChangerSettingAsset> asset) { _colorInfoList = std::move(asset); }

    void Start() override { DefaultColorReset(); }

protected:
    virtual void OnStartColor(engine::Color32) {}
    virtual void OnUpdateColor(engine::Color32) {}
    virtual void OnEndColor(engine::Color32) {}

private:
    engine::Routine UpdateColor(engine::Color32 beforColor);
    void Report(engine::Color32 color);

    std::shared_ptr<const ColorChangerSettingAsset> _colorInfoList;
    engine::RoutineHandle _updateColorRoutine;
    int _index = 0;
    engine::Color32 _currentColor;
    bool m_IsChanging = false;
};

} // namespace convoy
