#pragma once
// A number that names one asset object for the whole run. A copy of the asset gets a new one,
// so a backend can key its GPU copies by it without being fooled by a freed object's address
// coming back for another asset.
#include <atomic>
#include <cstdint>

namespace engine {

class AssetId {
public:
    AssetId() : m_Value(Next()) {}
    AssetId(const AssetId&) : AssetId() {}
    AssetId& operator=(const AssetId&) { return *this; }
    std::uint64_t value() const { return m_Value; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    std::uint64_t m_Value;
};

} // namespace engine
