/*
 * Turns a strength class into a fraction of full vibration and sends it to the haptics.
 */
#include "game/stage/object/gimmick/Vibration.h"

#include "engine/sdk/Haptics.h"

namespace convoy {

float Vibration::Strength(VibrateType type) {
    switch (type) {
    case VibrateType::Short: return 0.3f;
    case VibrateType::Medium: return 0.6f;
    case VibrateType::Long: return 1.0f;
    }
    // A value outside the enum asks for zero strength.
    return 0.0f;
}

void Vibration::PlayVibrate(VibrateType type) { engine::Haptics::Vibrate(Strength(type)); }

} // namespace convoy
