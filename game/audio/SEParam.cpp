/*
 * Looks up sound entries by using the enum value as an index into the table, and turns types into
 * readable text.
 */
#include "game/audio/SEParam.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

namespace convoy {

// Volume is clamped, so 1.5 becomes 1; the play limit is stored as given.
SEParam::SEData::SEData(std::shared_ptr<engine::AudioClip> clip, float volume, int maxPlayingCount)
    : m_Clip(std::move(clip)), m_Volume(std::clamp(volume, 0.0f, 1.0f)), m_MaxPlayingCount(maxPlayingCount) {}

// The pointer refers into the table and is invalid once SetSoundEffects replaces it.
const SEParam::SEData* SEParam::GetData(SEType seType) const {
    const int index = static_cast<int>(seType);
    // The range check covers values cast from integers and tables shorter than the enum: with
    // three entries, DrumBreak (3) gives null.
    if (index >= 0 && index < static_cast<int>(m_SoundEffects.size())) return &m_SoundEffects[static_cast<std::size_t>(index)];
    engine::Log::Error(engine::Format("無効な番号です。SEType[{0}]", seType));
    return nullptr;
}

std::string ToString(SEParam::SEType seType) {
    switch (seType) {
    case SEParam::SEType::None: return "None";
    case SEParam::SEType::Win: return "Win";
    case SEParam::SEType::ChangeTank: return "ChangeTank";
    case SEParam::SEType::DrumBreak: return "DrumBreak";
    case SEParam::SEType::PanelPassingSuccess: return "PanelPassingSuccess";
    case SEParam::SEType::PanelPassingFailure: return "PanelPassingFailure";
    }
    return std::to_string(static_cast<int>(seType));
}

} // namespace convoy
