#include "game/anim/IntValueCount.h"

#include <algorithm>
#include <climits>

#include <cstdint>

namespace convoy {

namespace {

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

} // namespace

void IntValueCount::AddValue(int value) {
    // Saturate instead of wrapping: a full money counter must not turn into zero.
    const long long sum = static_cast<long long>(_value) + value;
    ChangeValueTo(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void IntValueCount::IdoClamp(int min, int max, bool isClampOverCall) {
    _isClamp = true;
    _min = min;
    _max = max;
    _isClampOverCall = isClampOverCall;
    _value = Clamp(_value, _min, _max);
}

void IntValueCount::DontDoClamp() {
    _isClamp = false;
    _min = 0;
    _max = 0;
}

void IntValueCount::ChangeValueTo(int newValue) {
    _beforeValue = _value;
    _value = newValue;
    if (!_isClamp) {
        ChangeValue.Raise(newValue);
        return;
    }

    _value = Clamp(newValue, _min, _max);
    // Without over-call, a run into a bound is reported once, from the interior; pushing further
    // against the bound stays silent.
    const bool inside = _min <= newValue && newValue <= _max;
    const bool wasInterior = _min < _beforeValue && _beforeValue < _max;
    if (_isClampOverCall || inside || wasInterior) ChangeValue.Raise(_value);
}

} // namespace convoy
