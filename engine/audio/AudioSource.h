#pragma once
// Plays clips on its object. One main voice (Play, with the source's clip, loop and time)
// and any number of one-shot voices (PlayOneShot) that overlap and end on their own.
// Volume, pitch, spatial blend and position are read live while voices sound. Disabling
// or destroying the source silences all its voices; with playOnAwake the clip starts each
// time the source becomes enabled.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    // Changing the clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_Volume; }
    void SetVolume(float volume); // clamped to [0, 1]
    float pitch() const { return m_Pitch; }
    void SetPitch(float pitch); // clamped to [0, 3]; 0 holds the voices where they stand
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    // 0: plain stereo; 1: fully placed in the world relative to the listener.
    float spatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend); // clamped to [0, 1]
    // Full volume up to minDistance, then falling with 1/distance until maxDistance.
    float minDistance() const { return m_MinDistance; }
    void SetMinDistance(float d);
    float maxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float d);

    // Starts the clip from time() (0 unless set); restarts a main voice that already plays.
    // Nothing happens without a clip; a source that is not active and enabled logs a warning.
    void Play();
    // Silences every voice of this source and puts time back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // The main voice or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return m_Paused; }

    // Seconds into the main voice; sets where the next Play starts when nothing plays.
    float time() const;
    void SetTime(float seconds);

    // Plays `clip` once over whatever already sounds, at volume() × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // A temporary source at `position`, fully spatial, removed once the clip has played.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1);

    // Voices of this source now in the mixer (main and one-shots).
    int activeVoiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixer;
    void OnVoicesFinished();

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = true;
    float m_SpatialBlend = 0;
    float m_MinDistance = 1;
    float m_MaxDistance = 500;
    bool m_Paused = false;
    float m_StartTime = 0;
    std::uint64_t m_MainVoice = 0;
    bool m_DestroyWhenDone = false;
};

} // namespace engine
