#pragma once
// Plays sound effects by type. Each type may sound at most MaxPlayingCount times at once;
// the manager keeps play records with the real time at which each sound ends and drops a
// play while that many records of its type are still sounding. Real time, so pauses and
// slow motion do not stretch the limit; records, not voices, so a sound the engine cut
// short still counts for its clip's length.
#include <memory>
#include <optional>
#include <vector>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/audio/SEParam.h"

namespace convoy {

class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    class PlayData {
    public:
        bool IsPlaying = false;
        SEParam::SEType SEType = SEParam::SEType::None;
        float EndTime = 0; // real seconds since start-up
    };

    // Editor-set.
    void SetSEParam(std::shared_ptr<const SEParam> param) { m_SEParam = std::move(param); }
    void SetAudioSource(engine::AudioSource* source) { m_AudioSource = source; }
    const std::shared_ptr<const SEParam>& GetSEParam() const { return m_SEParam; }

    // Without a position the sound plays as a one-shot on the manager's source (so plays
    // overlap); with one, at that point in the world.
    void PlaySE(SEParam::SEType seType, std::optional<engine::Vector3> position = std::nullopt);
    int GetPlayingCount(SEParam::SEType seType) const;
    // The first record that is not sounding, or null.
    PlayData* SearchEmptyData();
    const std::vector<PlayData>& PlayDataList() const { return m_PlayDataList; }

    void Update() override;

private:
    std::shared_ptr<const SEParam> m_SEParam;
    engine::Ref<engine::AudioSource> m_AudioSource;
    std::vector<PlayData> m_PlayDataList; // never shrinks
};

} // namespace convoy
