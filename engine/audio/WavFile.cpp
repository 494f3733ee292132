/*
 * Converts between RIFF WAVE bytes and clips of float samples. Load reads a whole file and passes
 * it to FromBytes, which first walks the chunks to find the format and the data, then checks the
 * format and decodes each sample to [-1, 1]. Save assembles a complete 16-bit file in memory
 * before opening the target. Failures go through Fail, which fills the error text if the caller
 * asked for one.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {
// Joining single bytes gives the little-endian value on any host and needs no alignment of p.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Returns false so that Save can return it directly; the readers discard it with a comma and
// return null.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
} // namespace

std::shared_ptr<AudioClip> WavFile::FromBytes(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
    const std::uint8_t* b = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file"), nullptr;

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Decoding waits until the walk is over, so fmt and data may come in either order, and unknown
    // chunks are skipped. If a chunk type repeats, the last one counts.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunk = U32(b + at + 4);
        const std::uint8_t* body = b + at + 8;
        // The declared size may run past the end of the input, so reads are limited to the bytes
        // really there.
        const std::size_t available = std::min<std::size_t>(chunk, size - at - 8);
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (available < 16) return Fail(error, "fmt chunk too short"), nullptr;
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == 0xFFFE && available >= 26) format = U16(body + 24); // extensible: the sub-format
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            data = body;
            dataSize = available; // a truncated file keeps what it has
        }
        // Chunks are padded to an even length, and the pad byte is not part of the declared size:
        // a chunk of 5 bytes advances by 14, header included.
        at += 8 + static_cast<std::size_t>(chunk) + (chunk & 1u);
    }
    if (!channels || !rate) return Fail(error, "no fmt chunk"), nullptr;
    if (!data) return Fail(error, "no data chunk"), nullptr;
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieee = format == 3 && (bits == 32 || bits == 64);
    // This check must come before the width is computed, since it also rules out a bit depth of 0,
    // which would make the division below fail.
    if (!pcm && !ieee) return Fail(error, "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits)), nullptr;

    const std::size_t width = bits / 8u;
    // Rounds down to whole frames. For 24-bit stereo, 100 bytes hold 33 samples, of which 32 are
    // kept.
    const std::size_t count = dataSize / width / channels * channels;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * width;
        float v = 0;
        if (ieee && bits == 32) {
            std::uint32_t raw = U32(p);
            std::memcpy(&v, &raw, 4);
        } else if (ieee) {
            std::uint64_t raw = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
            double d;
            std::memcpy(&d, &raw, 8);
            v = static_cast<float>(d);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128, unlike the wider PCM formats, which
            // are signed.
            v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go into the top of the word so that the shift back down carries the
            // sign: FF FF FF becomes -1, not 16777215.
            std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >> 8;
            v = static_cast<float>(s) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
        }
        // Float files can hold infinities, NaN or values beyond full scale; the non-finite ones
        // become silence.
        samples[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    return AudioClip::FromSamples(std::move(name), std::move(samples), channels, static_cast<int>(rate));
}

std::shared_ptr<AudioClip> WavFile::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path), nullptr;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string e;
    // The clip is named after the file without folder or extension, so sounds/hit.wav gives hit.
    auto clip = FromBytes(bytes, std::filesystem::path(path).stem().string(), &e);
    if (!clip) Fail(error, path + ": " + e);
    return clip;
}

bool WavFile::Save(const std::string& path, const AudioClip& clip, std::string* error) {
    const auto& data = clip.data();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.size() * 2);
    std::vector<std::uint8_t> out;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's tag and size.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 rather than 44.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(clip.channels()));
    Put32(out, static_cast<std::uint32_t>(clip.frequency()));
    Put32(out, static_cast<std::uint32_t>(clip.frequency() * clip.channels() * 2));
    Put16(out, static_cast<std::uint16_t>(clip.channels() * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : data) {
        // Scaling by 32767 keeps +1 within 16 bits. Reading divides by 32768, so a full-scale
        // sample comes back as about 0.99997.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(error, "cannot write " + path);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) return Fail(error, "cannot write " + path);
    return true;
}

} // namespace engine
