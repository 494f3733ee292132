/*
 * Turns calls on the component into voices of the shared AudioMixer. Play and PlayOneShot each ask
 * the mixer for a voice, while stopping, pausing and counting address voices by their source.
 * m_MainVoice keeps the id of the voice Play started, zero meaning none, and m_StartTime keeps the
 * position the next Play begins at. OnDisable, OnDestroy and the destructor all silence the
 * source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() { AudioMixer::Get().StopAll(*this); }

// Assigning the clip already held leaves playback alone. A different one ends only the main voice
// and forgets any pending start time; one-shots carry their own clip and sound on.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    if (m_MainVoice) AudioMixer::Get().StopVoice(m_MainVoice);
    m_MainVoice = 0;
    m_StartTime = 0;
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { m_Volume = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { m_Pitch = std::clamp(pitch, 0.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float d) { m_MinDistance = std::max(0.0001f, d); }
void AudioSource::SetMaxDistance(float d) { m_MaxDistance = std::max(0.0001f, d); }

void AudioSource::Play() {
    if (!m_Clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    AudioMixer& mixer = AudioMixer::Get();
    if (m_MainVoice) mixer.StopVoice(m_MainVoice);
    // The mixer counts in clip frames, so 1.5 s into a 44100 Hz clip starts at frame 66150. The
    // start time is then cleared, so the next Play begins at 0 again.
    m_MainVoice = mixer.Start(*this, m_Clip, 1.0f, false, static_cast<double>(m_StartTime) * m_Clip->frequency());
    m_StartTime = 0;
    m_Paused = false;
    // One-shots held by an earlier Pause resume too; otherwise they would stay paused while
    // m_Paused says false.
    mixer.SetPaused(*this, false);
}

void AudioSource::Stop() {
    AudioMixer::Get().StopAll(*this);
    m_MainVoice = 0;
    m_StartTime = 0;
    m_Paused = false;
}

void AudioSource::Pause() {
    m_Paused = true;
    AudioMixer::Get().SetPaused(*this, true);
}

void AudioSource::UnPause() {
    m_Paused = false;
    AudioMixer::Get().SetPaused(*this, false);
}

bool AudioSource::isPlaying() const { return !m_Paused && AudioMixer::Get().CountVoices(*this, false) > 0; }

int AudioSource::activeVoiceCount() const { return AudioMixer::Get().CountVoices(*this, true); }

// A main voice that ended by itself leaves its id behind. The mixer answers -1 for it, and the
// pending start time is returned instead.
float AudioSource::time() const {
    const double frame = m_MainVoice ? AudioMixer::Get().VoicePosition(m_MainVoice) : -1;
    if (frame < 0 || !m_Clip) return m_StartTime;
    return static_cast<float>(frame / m_Clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    const float length = m_Clip ? m_Clip->length() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    if (m_MainVoice && AudioMixer::Get().VoicePosition(m_MainVoice) >= 0)
        AudioMixer::Get().SetVoicePosition(m_MainVoice, static_cast<double>(seconds) * m_Clip->frequency());
    else
        m_StartTime = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null AudioClip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    AudioMixer::Get().Start(*this, std::move(clip), volumeScale, true);
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) {
        Log::Warning("PlayClipAtPoint was called with a null AudioClip");
        return nullptr;
    }
    SceneObject& object = SceneObject::Create("One shot audio");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    source.m_PlayOnAwake = false;
    source.m_Clip = std::move(clip);
    source.m_SpatialBlend = 1;
    source.SetVolume(volume);
    source.m_DestroyWhenDone = true;
    source.Play();
    // OnVoicesFinished normally removes the object.
    if (source.activeVoiceCount() == 0) Destroy(object); // an empty clip: nothing will end it
    return &source;
}

void AudioSource::OnEnable() {
    AudioMixer::Get().InstallFrameHook();
    if (m_PlayOnAwake && m_Clip) Play();
}

// m_StartTime is kept, so a time set while nothing played still applies to the next Play.
void AudioSource::OnDisable() {
    AudioMixer::Get().StopAll(*this);
    m_MainVoice = 0;
    m_Paused = false;
}

void AudioSource::OnDestroy() { AudioMixer::Get().StopAll(*this); }

// One voice ending is not enough: the temporary object goes only when no voice is left, and not
// twice.
void AudioSource::OnVoicesFinished() {
    if (m_DestroyWhenDone && activeVoiceCount() == 0 && !IsDestroying()) Destroy(sceneObject());
}

} // namespace engine
