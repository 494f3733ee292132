#include "engine/platform/desktop/SdlAudioBackend.h"

#include <vector>

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->m_Device = device;
    backend->m_SampleRate = have.freq;
    // A little silence up front absorbs the jitter between frames.
    const std::vector<float> lead(static_cast<std::size_t>(have.freq / 20) * 2, 0.0f);
    SDL_QueueAudio(device, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (m_Device) SDL_CloseAudioDevice(m_Device);
}

void SdlAudioBackend::Submit(const float* stereo, int frames) {
    if (frames <= 0) return;
    // More than a fifth of a second queued means the device is behind; dropping this frame's
    // samples keeps the latency bounded instead of growing for the rest of the session.
    const Uint32 limit = static_cast<Uint32>(m_SampleRate / 5) * 2 * sizeof(float);
    if (SDL_GetQueuedAudioSize(m_Device) > limit) return;
    SDL_QueueAudio(m_Device, stereo, static_cast<Uint32>(frames) * 2 * sizeof(float));
}

} // namespace engine
