#pragma once
// The sound-effect table: one entry per SEType, indexed by the type's value, each with its
// clip, the volume of each play and how many plays of it may sound at once. Content fills it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace convoy {

class SEParam {
public:
    enum class SEType {
        None = 0, // first entry, kept empty
        Win = 1,
        ChangeTank = 2,
        DrumBreak = 3,
        PanelPassingSuccess = 4,
        PanelPassingFailure = 5,
    };

    class SEData {
    public:
        SEData() = default;
        SEData(std::shared_ptr<engine::AudioClip> clip, float volume = 1, int maxPlayingCount = 1);

        const std::shared_ptr<engine::AudioClip>& Clip() const { return m_Clip; }
        float Volume() const { return m_Volume; }
        int MaxPlayingCount() const { return m_MaxPlayingCount; }

    private:
        std::shared_ptr<engine::AudioClip> m_Clip;
        float m_Volume = 1; // 0 to 1
        int m_MaxPlayingCount = 1;
    };

    SEParam() = default;
    explicit SEParam(std::vector<SEData> soundEffects) : m_SoundEffects(std::move(soundEffects)) {}

    const std::vector<SEData>& SoundEffects() const { return m_SoundEffects; }
    void SetSoundEffects(std::vector<SEData> soundEffects) { m_SoundEffects = std::move(soundEffects); }

    // The entry of a type, or null (logged) for a type outside the table.
    const SEData* GetData(SEType seType) const;

private:
    std::vector<SEData> m_SoundEffects;
};

// The type's name, or its number for a value the enum does not define.
std::string ToString(SEParam::SEType seType);

} // namespace convoy
