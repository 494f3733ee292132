#pragma once
// dynamic_cast for components, remembered per dynamic type. Layout passes and GetComponent
// test every component of many objects each frame, and a dynamic_cast that walks a class
// hierarchy comparing type names dominated whole frames. For one dynamic type the offset
// from its Component part to a T part never changes (components use no virtual bases), so
// the answer of the first real cast is kept in a fixed table (no allocation) and reused;
// when the table is full the cast is done the slow way. The table holds more slots than the
// game has component types: a full one probed every slot before each slow cast, and a table
// that every component type passes through (Behaviour's) filled up within one stage.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

namespace detail {

template <class T> struct ComponentCastTable {
    static constexpr std::size_t kSlots = 256;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    // The engine runs its scenes on one thread.
    static inline Slot slots[kSlots];
};

} // namespace detail

template <class T> T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    using Table = detail::ComponentCastTable<U>;
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    // type_info's == compares names with strcmp on a miss, and a final type misses on nearly
    // every component it is tested against; the same object means the same type, and any
    // other answer comes from the table like any other type's.
    if constexpr (std::is_final_v<U>)
        if (type == &typeid(U)) return static_cast<U*>(c);
    const std::size_t hash = reinterpret_cast<std::uintptr_t>(type) >> 4;
    for (std::size_t probe = 0; probe < Table::kSlots; ++probe) {
        auto& slot = Table::slots[(hash + probe) % Table::kSlots];
        if (slot.type == type) {
            if (slot.offset == Table::kNone) return nullptr;
            return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + slot.offset);
        }
        if (slot.type) continue;
        U* result = dynamic_cast<U*>(c);
        slot.type = type;
        slot.offset = result ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(c) : Table::kNone;
        return result;
    }
    return dynamic_cast<U*>(c);
}

template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

} // namespace engine
