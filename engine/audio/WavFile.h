#pragma once
// RIFF WAVE reading and writing. Reads PCM of 8, 16, 24 and 32 bits and IEEE float of 32
// and 64 bits (also in the extensible format), any channel count; writes 16-bit PCM.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
public:
    // Null with a reason in `error` when the file cannot be read or is no WAVE we read.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    static bool Save(const std::string& path, const AudioClip& clip, std::string* error = nullptr);
};

} // namespace engine
