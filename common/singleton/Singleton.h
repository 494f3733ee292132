#pragma once

namespace convoy {

// A plain singleton, made by T's default constructor the first time it is asked for.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

} // namespace convoy
