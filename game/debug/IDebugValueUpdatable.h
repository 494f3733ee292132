#pragma once

namespace convoy {

// A debug element bound to a value elsewhere, which it can re-read on demand.
class IDebugValueUpdatable {
public:
    virtual ~IDebugValueUpdatable() = default;
    // Re-reads the bound value; with isForceUpdate it passes the value on even when unchanged.
    virtual void UpdateValue(bool isForceUpdate) = 0;
};

} // namespace convoy
