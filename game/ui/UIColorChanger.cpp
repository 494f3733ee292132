/*
 * Runs a colour sequence as a routine that yields once per frame. SetColorInfo stops a running
 * sequence, switches the asset and shows its default colour; ChangeStart then launches UpdateColor
 * from _currentColor. The routine sends its colours through Report, which stores them before
 * telling the hook and the listeners. _index is shared: the routine advances it, while starting
 * over or stopping puts it back to 0.
 */
#include "game/ui/UIColorChanger.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace convoy {

namespace {
// From 0 to 255 at k 0.5 the result is 127.5, stored as 127.
std::uint8_t BlendChannel(std::uint8_t from, std::uint8_t to, float k) {
    // Truncated toward zero, as a float-to-byte cast does.
    return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * k);
}
engine::Color32 Blend(engine::Color32 from, engine::Color32 to, float k) {
    return {BlendChannel(from.r, to.r, k), BlendChannel(from.g, to.g, k), BlendChannel(from.b, to.b, k),
            BlendChannel(from.a, to.a, k)};
}
} // namespace

void UIColorChanger::DefaultColorReset() {
    if (!_colorInfoList) return;
    _currentColor = _colorInfoList->DefaultColor();
    OnStartColor(_currentColor);
    StartEvent.Raise(_currentColor);
}

void UIColorChanger::ChangeStart() {
    if (_updateColorRoutine) {
        StopRoutine(_updateColorRoutine);
        _index = 0;
    }
    if (!_colorInfoList || _colorInfoList->Length() == 0) return;
    _updateColorRoutine = StartRoutine(UpdateColor(_currentColor));
}

void UIColorChanger::ChangeStop() {
    if (!_updateColorRoutine) return;
    StopRoutine(_updateColorRoutine);
    _index = 0;
}

void UIColorChanger::SetColorInfo(std::shared_ptr<const ColorChangerSettingAsset> colorChangerSettingAsset) {
    if (!colorChangerSettingAsset || colorChangerSettingAsset->Length() == 0) return;
    // Stopped before the switch, so that _index is back at 0 and fits the new asset whatever its
    // length.
    ChangeStop();
    _colorInfoList = std::move(colorChangerSettingAsset);
    DefaultColorReset();
}

void UIColorChanger::Report(engine::Color32 color) {
    _currentColor = color;
    OnUpdateColor(color);
    UpdateEvent.Raise(color);
}

engine::Routine UIColorChanger::UpdateColor(engine::Color32 beforColor) {
    // The asset is held for the routine's life, even if another one is switched in.
    const std::shared_ptr<const ColorChangerSettingAsset> asset = _colorInfoList;
    m_IsChanging = true;
    // Points into the asset, which stays valid because the routine holds its own reference.
    const ColorInfo* step = &(*asset)[_index];
    float t = 0.0f, d = 0.0f;
    Report(beforColor);
    for (;;) {
        const engine::Color32 target = step->Color();
        const float transition = step->TransitionTime();
        // t is tested before it grows. With a transition of 0.5 and frames of 0.25, k is 0.5, 1
        // and then 1 again (0.75 / 0.5, clamped), and the hold begins on the fourth frame.
        if (t <= transition) {
            t += engine::Time::deltaTime();
            // A step without a transition time is reached at once.
            const float k = transition > 0.0f ? engine::Mathf::Clamp01(t / transition) : 1.0f;
            Report(Blend(beforColor, target, k));
        } else {
            // The colour is reported on every frame of the hold too, so UpdateEvent keeps firing
            // while nothing changes.
            Report(target);
            if (d <= step->DisplayTime()) {
                d += engine::Time::deltaTime();
            } else {
                if (_index + 1 < asset->Length()) {
                    beforColor = target;
                    ++_index;
                } else if (IsLoop) {
                    // The wrap blends from the last step's colour to the first step's, without
                    // going back to the default colour.
                    _index = 0;
                    beforColor = target;
                } else {
                    _currentColor = target;
                    OnEndColor(target);
                    EndEvent.Raise(target);
                    m_IsChanging = false;
                    co_return;
                }
                step = &(*asset)[_index];
                t = 0.0f;
                d = 0.0f;
                Report(beforColor);
            }
        }
        co_await engine::NextFrame{};
    }
}

} // namespace convoy
