#pragma once
// Every scene object and component is an Object with a slot in one table. A handle
// (Ref<T>) keeps the slot and its generation; once the object is freed the slot's
// generation moves on and every handle to it reads empty instead of dangling.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

namespace detail {
// The slot table as Resolve reads it, repointed whenever the table grows: handles
// are checked on every use, so the check is inline and goes straight to the slot.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
inline ObjectSlot* g_ObjectSlots = nullptr;
inline std::uint32_t g_ObjectSlotCount = 0;
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_Id; }

    // The live object behind an id, or null once it has been freed.
    static Object* Resolve(ObjectId id) {
        if (id.slot == 0 || id.slot >= detail::g_ObjectSlotCount) return nullptr;
        const detail::ObjectSlot& s = detail::g_ObjectSlots[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    // Number of objects alive; tests use it to prove that nothing leaks across reloads.
    static std::size_t LiveCount();
    // Changes whenever an object is made or freed.
    static std::uint64_t Generation();

private:
    ObjectId m_Id;
};

} // namespace engine
