/*
 * Plays a sound only while its type is below its limit, then books a record that counts against
 * that limit. Update releases records whose end time has come, and later plays reuse them.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/Time.h"

namespace convoy {

void AudioManager::PlaySE(SEParam::SEType seType, std::optional<engine::Vector3> position) {
    if (!m_SEParam) return;
    const SEParam::SEData* data = m_SEParam->GetData(seType);
    if (!data || !data->Clip()) return;
    // With a limit of 2, a third overlapping play is dropped; a limit of 0 silences the type.
    if (GetPlayingCount(seType) >= data->MaxPlayingCount()) return;

    if (position) {
        engine::AudioSource::PlayClipAtPoint(data->Clip(), *position, data->Volume());
    } else if (engine::AudioSource* source = m_AudioSource.Get()) {
        source->PlayOneShot(data->Clip(), data->Volume());
    }

    PlayData* record = SearchEmptyData();
    // Growing the list may move the records, so pointers from SearchEmptyData do not outlast this.
    if (!record) record = &m_PlayDataList.emplace_back();
    record->IsPlaying = true;
    record->SEType = seType;
    // Started at 100 s, a 1.5 s clip holds its record until the first Update at or after 101.5 s.
    record->EndTime = static_cast<float>(engine::Time::realtimeSinceStartup()) + data->Clip()->length();
}

int AudioManager::GetPlayingCount(SEParam::SEType seType) const {
    int count = 0;
    for (const auto& d : m_PlayDataList)
        if (d.IsPlaying && d.SEType == seType) ++count;
    return count;
}

AudioManager::PlayData* AudioManager::SearchEmptyData() {
    for (auto& d : m_PlayDataList)
        if (!d.IsPlaying) return &d;
    return nullptr;
}

void AudioManager::Update() {
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    for (auto it = m_PlayDataList.rbegin(); it != m_PlayDataList.rend(); ++it)
        if (it->IsPlaying && it->EndTime <= now) it->IsPlaying = false;
}

} // namespace convoy
