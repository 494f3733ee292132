/*
 * Interface for reading and assigning the lane index of an object.
 */
#pragma once

namespace convoy {

class ILaneObject {
public:
    virtual ~ILaneObject() = default;
    virtual int LaneIndex() const = 0;
    virtual void SetLaneIndex(int laneIndex) = 0;
};

} // namespace convoy
