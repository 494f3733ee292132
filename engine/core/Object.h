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

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_Id; }

    // The live object behind an id, or null once it has been freed.
    static Object* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    // Number of objects alive; tests use it to prove that nothing leaks across reloads.
    static std::size_t LiveCount();
    // Changes whenever an object is made or freed.
    static std::uint64_t Generation();

private:
    ObjectId m_Id;
};

} // namespace engine
