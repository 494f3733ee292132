#pragma once
// Rotations of recently seen Euler angles, keyed by the angles' bits. A motion copied onto many
// objects (every drum's riders sway alike) runs in step on all of them, so the same angles come
// up many times a frame; the rotation is a pure function of them, so a kept one is the very
// same value.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace convoy {

class RecentEulerRotations {
public:
    engine::Quaternion Euler(const engine::Vector3& degrees) {
        const Angles angles = {std::bit_cast<std::uint32_t>(degrees.x),
                               std::bit_cast<std::uint32_t>(degrees.y),
                               std::bit_cast<std::uint32_t>(degrees.z)};
        const std::uint32_t hash =
            angles[0] * 0x9E3779B1u ^ angles[1] * 0x85EBCA77u ^ angles[2] * 0xC2B2AE3Du;
        Entry& entry = m_Entries[hash >> (32 - kSlotBits)];
        if (!entry.known || entry.angles != angles) {
            entry.angles = angles;
            entry.rotation = engine::Quaternion::Euler(degrees);
            entry.known = true;
        }
        return entry.rotation;
    }

private:
    static constexpr int kSlotBits = 6;
    using Angles = std::array<std::uint32_t, 3>;
    struct Entry {
        Angles angles{};
        engine::Quaternion rotation;
        bool known = false;
    };
    std::array<Entry, 1u << kSlotBits> m_Entries{};
};

} // namespace convoy
