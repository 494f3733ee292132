/*
 * Holds sound as interleaved float samples, present from construction or, for a deferred clip,
 * made later by a callback. A deferred clip knows its frame count from the start while m_Data is
 * still empty, so reads and writes call Materialize before they check bounds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : m_Name(std::move(name)), m_Data(std::move(interleaved)), m_Channels(std::max(1, channels)),
      m_Frequency(std::max(1, frequency)) {
    // Whole frames only: 7 floats in 2 channels give 3 frames, and the resize drops the seventh.
    m_Frames = static_cast<int>(m_Data.size() / static_cast<std::size_t>(m_Channels));
    m_Data.resize(static_cast<std::size_t>(m_Frames) * static_cast<std::size_t>(m_Channels));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, lengthSamples)) *
                          static_cast<std::size_t>(std::max(1, channels));
    return std::make_shared<AudioClip>(std::move(name), std::vector<float>(n, 0.0f), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(interleaved), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frames, int channels, int frequency,
                                               std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, channels, frequency);
    // Set after construction, which counted 0 frames from the empty vector.
    clip->m_Frames = std::max(0, frames);
    clip->m_Make = std::move(make);
    return clip;
}

void AudioClip::MakeSamples() const {
    std::vector<float> made = m_Make();
    m_Make = nullptr;
    // Pads with silence or cuts, so the data matches the frame count already announced.
    made.resize(static_cast<std::size_t>(m_Frames) * static_cast<std::size_t>(m_Channels), 0.0f);
    m_Data = std::move(made);
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    Materialize();
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_Channels);
    // The offset counts frames but the span counts floats: with 10 stereo frames, offset 8 leaves
    // room for 4 floats. A request that overruns copies nothing.
    if (offsetSamples < 0 || start + out.size() > m_Data.size()) return false;
    std::copy_n(m_Data.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
    // Samples made after the write would replace it.
    Materialize();
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_Channels);
    if (offsetSamples < 0 || start + in.size() > m_Data.size()) return false;
    std::copy(in.begin(), in.end(), m_Data.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

} // namespace engine
