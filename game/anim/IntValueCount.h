#pragma once
// An integer counter with optional clamping and a change event (levels, drum counts, money).
#include "engine/core/Event.h"

namespace convoy {

class IntValueCount {
public:
    // Raised with the new, clamped value when a change is notified.
    engine::Event<int> ChangeValue;

    int BeforeValue() const { return _beforeValue; }
    int Value() const { return _value; }
    int Min() const { return _min; }
    int Max() const { return _max; }
    bool IsClamp() const { return _isClamp; }
    bool IsClampOverCall() const { return _isClampOverCall; }

    void InitValue(int value) { ChangeValueTo(value); }
    void SetValue(int value) { ChangeValueTo(value); }
    // Saturates at the int range instead of wrapping (a full money counter must not turn
    // negative); the clamp then applies to the saturated value.
    void AddValue(int value);

    // Clamps the current value silently: no notification, BeforeValue untouched.
    void IdoClamp(int min, int max, bool isClampOverCall);
    void DontDoClamp();

private:
    void ChangeValueTo(int newValue);

    int _beforeValue = 0;
    int _value = 0;
    int _min = 0;
    int _max = 0;
    bool _isClamp = false;
    // When clamping, also notify changes that push against a bound.
    bool _isClampOverCall = false;
};

} // namespace convoy
