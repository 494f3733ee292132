#pragma once
// A non-owning handle to an engine object that reads empty once the object is gone.
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Ptr(object) {
        if (object) m_Id = static_cast<const Object*>(object)->Id();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return m_Ptr && Object::Resolve(m_Id) ? m_Ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    void Reset() { *this = Ref(); }

    // Identity comparison: two handles to the same (possibly dead) object are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Id == b.m_Id; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) {
            // Using a dead handle is a programming error; stop loudly rather than corrupt memory.
            std::fputs("engine: access through an empty or destroyed Ref\n", stderr);
            std::abort();
        }
        return *p;
    }

    T* m_Ptr = nullptr;
    ObjectId m_Id;
};

} // namespace engine
