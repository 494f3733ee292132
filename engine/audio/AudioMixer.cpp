/*
 * Keeps a list of playing voices and turns them into stereo float blocks for the backend. Start
 * appends a voice and makes sure an end-of-frame hook is in place; that hook calls Advance, which
 * converts the elapsed time into output frames at the backend's rate. Advance then either only
 * moves the voices on or renders them in chunks and submits each one. Both paths go through
 * MixVoice, which flags voices as finished, and then DropFinished, which removes them and tells
 * their sources.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Frames mixed per backend hand-over; bounds the scratch buffer.
constexpr int kChunkFrames = 1024;
} // namespace

AudioMixer& AudioMixer::Get() {
    // Never destroyed: sources still alive when the program exits stop their voices here.
    static AudioMixer* mixer = new AudioMixer;
    return *mixer;
}

// Starting on the null backend means m_Backend is never null, which Advance and backend() rely on
// when they dereference it.
AudioMixer::AudioMixer() : m_Backend(std::make_unique<NullAudioBackend>()) {}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    m_Backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The carried fraction was measured in frames of the old backend's rate, so it means nothing
    // at the new one.
    m_FrameRemainder = 0;
}

void AudioMixer::SetMasterVolume(float volume) { m_MasterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::InstallFrameHook() {
    // Checking the stored id keeps a second hook from being added, which would advance every voice
    // twice per frame.
    if (!FrameLoop::HasHook(m_Hook))
        m_Hook = FrameLoop::AddHook(FramePhase::EndOfFrame, [] { Get().Advance(Time::unscaledDeltaTime()); });
}

AudioMixer::VoiceId AudioMixer::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                                      bool oneShot, double startFrame) {
    // Ids are counted up from 1, so 0 can stand for "no voice". Refusing empty clips also keeps
    // the length used as the fmod divisor in MixVoice above zero.
    if (!clip || clip->samples() == 0) return 0;
    InstallFrameHook();
    Voice v;
    v.id = ++m_NextId;
    v.source = &source;
    v.clip = std::move(clip);
    // The length comes from v.clip because `clip` has just been moved from. A start exactly at the
    // end is allowed: a looping voice wraps to 0, any other finishes once it is mixed at a
    // positive pitch.
    v.position = std::clamp(startFrame, 0.0, static_cast<double>(v.clip->samples()));
    v.volumeScale = std::max(0.0f, volumeScale);
    v.oneShot = oneShot;
    m_Voices.push_back(std::move(v));
    return m_Voices.back().id;
}

void AudioMixer::StopVoice(VoiceId id) {
    std::erase_if(m_Voices, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll(const AudioSource& source) {
    // Voices whose source no longer exists are swept out here too. Nothing erased here leads to an
    // OnVoicesFinished call.
    std::erase_if(m_Voices, [&](const Voice& v) { return v.source == &source || !v.source; });
}

void AudioMixer::SetPaused(const AudioSource& source, bool paused) {
    for (auto& v : m_Voices)
        if (v.source == &source) v.paused = paused;
}

bool AudioMixer::IsSounding(VoiceId id) const {
    for (const auto& v : m_Voices)
        if (v.id == id) return !v.paused && !v.finished;
    return false;
}

int AudioMixer::CountVoices(const AudioSource& source, bool includePaused) const {
    int n = 0;
    for (const auto& v : m_Voices)
        if (v.source == &source && !v.finished && (includePaused || !v.paused)) ++n;
    return n;
}

double AudioMixer::VoicePosition(VoiceId id) const {
    for (const auto& v : m_Voices)
        if (v.id == id) return v.position;
    return -1;
}

void AudioMixer::SetVoicePosition(VoiceId id, double frame) {
    for (auto& v : m_Voices)
        if (v.id == id) v.position = std::clamp(frame, 0.0, static_cast<double>(v.clip->samples()));
}

// Adds one voice to `out` and moves it on by `frames`. With `render` false, `out` is never touched
// and may be null.
void AudioMixer::MixVoice(Voice& v, float* out, int frames, int sampleRate, bool render) {
    AudioSource* src = v.source.Get();
    if (!src) {
        v.finished = true;
        return;
    }
    if (v.paused || v.finished) return;
    const AudioClip& clip = *v.clip;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz steps by 0.5. At
    // pitch 0 the voice holds its place and does not finish.
    const double step = static_cast<double>(clip.frequency()) * src->pitch() / sampleRate;
    if (step <= 0) return;
    const bool loop = !v.oneShot && src->loop();
    const double n = clip.samples();

    if (!render) {
        v.position += step * frames;
        // fmod copes with a jump of several loops: in a 100-frame clip, 90 + 250 = 340 lands on
        // 40.
        if (loop) v.position = std::fmod(v.position, n);
        else if (v.position >= n) v.finished = true;
        return;
    }

    const bool silent = m_Mute || src->mute();
    float gainL = silent ? 0.0f : m_MasterVolume * src->volume() * v.volumeScale;
    float gainR = gainL;
    const float blend = src->spatialBlend();
    if (blend > 0 && gainL > 0) {
        if (const AudioListener* listener = AudioListener::Current()) {
            const Vector3 ear = listener->transform().position();
            const Vector3 offset = src->transform().position() - ear;
            const float distance = offset.Magnitude();
            const float minD = src->minDistance();
            // With a minimum of 1 and a maximum of 500, distance 4 gives 0.25; beyond 500 the
            // level stays at 1/500 instead of reaching silence.
            const float atten = distance <= minD ? 1.0f : minD / std::min(distance, src->maxDistance());
            const float pan = distance > 1e-6f ? Vector3::Dot(offset / distance, listener->transform().right()) : 0.0f;
            // Maps pan -1..1 to 0..π/2. The √2 factor gives both sides 1 at the centre, so a
            // source straight ahead loses nothing; toward one side the near gain is capped at 1
            // while the far one falls to 0.
            const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
            const float panL = std::min(1.0f, PortableMath::Cos(angle) * std::numbers::sqrt2_v<float>);
            const float panR = std::min(1.0f, PortableMath::Sin(angle) * std::numbers::sqrt2_v<float>);
            gainL *= (1 - blend) + blend * atten * panL;
            gainR *= (1 - blend) + blend * atten * panR;
        }
    }

    if (gainL == 0.0f && gainR == 0.0f) {
        // Inaudible: the voice moves on exactly as below, but its samples are never read (a deferred clip is
        // never made while the game is muted).
        for (int i = 0; i < frames; ++i) {
            if (v.position >= n) {
                if (!loop) break;
                v.position = std::fmod(v.position, n);
            }
            v.position += step;
        }
        if (!loop && v.position >= n) v.finished = true;
        return;
    }
    const int channels = clip.channels();
    const int last = clip.samples() - 1;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= n) {
            if (!loop) break;
            v.position = std::fmod(v.position, n);
        }
        const int i0 = static_cast<int>(v.position);
        const float frac = static_cast<float>(v.position - i0);
        // After the last frame a loop interpolates toward frame 0 so the seam is smooth; otherwise
        // the last sample is held.
        const int i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
        const float l0 = clip.Sample(i0, 0), l1 = clip.Sample(i1, 0);
        const float left = l0 + (l1 - l0) * frac;
        float right = left;
        // A mono clip feeds both sides; channels past the second are not heard.
        if (channels > 1) {
            const float r0 = clip.Sample(i0, 1), r1 = clip.Sample(i1, 1);
            right = r0 + (r1 - r0) * frac;
        }
        out[2 * i] += left * gainL;
        out[2 * i + 1] += right * gainR;
        v.position += step;
    }
    // Flagging the end now, not on the next call, lets the DropFinished that follows remove the
    // voice at once.
    if (!loop && v.position >= n) v.finished = true;
}

// Collects each source once, however many of its voices ended, and erases the voices before
// notifying, so a source that queries the mixer or starts a new voice in its callback meets an
// up-to-date list.
void AudioMixer::DropFinished() {
    m_Finished.clear();
    for (const auto& v : m_Voices)
        if (v.finished && v.source && std::find(m_Finished.begin(), m_Finished.end(), v.source) == m_Finished.end())
            m_Finished.push_back(v.source);
    std::erase_if(m_Voices, [](const Voice& v) { return v.finished; });
    // Walk a copy: a source told its voices ended may start or stop others.
    m_Notify.assign(m_Finished.begin(), m_Finished.end());
    // Resolved again for each entry, since an earlier callback may have destroyed this source.
    for (const auto& s : m_Notify)
        if (AudioSource* src = s.Get()) src->OnVoicesFinished();
}

void AudioMixer::Render(float* out, int frames, int sampleRate) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (sampleRate <= 0) return;
    for (auto& v : m_Voices) MixVoice(v, out, frames, sampleRate, true);
    // Clamped only after all voices are summed: 0.8 + 0.7 becomes 1, not 1.5.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    DropFinished();
}

void AudioMixer::Advance(double seconds) {
    const int rate = m_Backend->sampleRate();
    if (seconds <= 0 || rate <= 0) return;
    const double exact = seconds * rate + m_FrameRemainder;
    // Rounded, with the remainder carried (it may be negative): float frame times such as
    // 0.02f are a hair short and would otherwise drop a frame every few steps.
    int frames = static_cast<int>(std::llround(exact));
    // For example, 480.48 frames mixes 480 and carries 0.48; the next 480.48 makes 480.96, which
    // mixes 481 and carries -0.04.
    m_FrameRemainder = exact - frames;
    if (frames <= 0) return;
    if (!m_Backend->needsSamples()) {
        if (m_Voices.empty()) return;
        for (auto& v : m_Voices) MixVoice(v, nullptr, frames, rate, false);
        DropFinished();
        return;
    }
    m_Scratch.resize(2 * kChunkFrames);
    // 2500 frames go out as 1024, 1024 and 452. With no voices, silence is still submitted, so the
    // backend's stream keeps pace with time.
    while (frames > 0) {
        const int chunk = std::min(frames, kChunkFrames);
        Render(m_Scratch.data(), chunk, rate);
        m_Backend->Submit(m_Scratch.data(), chunk);
        frames -= chunk;
    }
}

// Sources are not told that their voices ended. m_NextId keeps counting, so an id from before the
// reset cannot match a later voice.
void AudioMixer::Reset() {
    m_Voices.clear();
    m_MasterVolume = 1;
    m_Mute = false;
    m_FrameRemainder = 0;
    m_Backend = std::make_unique<NullAudioBackend>();
}

} // namespace engine
