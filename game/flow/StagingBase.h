#pragma once
// Base of the short scripted stagings the game state machine starts and then waits for
// (the goal and death stagings, a drum rider's hit staging). A subclass raises InStaging
// when it begins and clears it when it is done; the waiting side only polls the flag.
#include "engine/scene/Behaviour.h"

namespace convoy {

class StagingBase : public engine::Behaviour {
public:
    // Open to every side on purpose: the waiting state machine and the subclass both touch it.
    bool InStaging() const { return m_InStaging; }
    void SetInStaging(bool inStaging) { m_InStaging = inStaging; }

    virtual void StartStaging() = 0;
    // Puts everything the staging changed back to its resting look.
    virtual void Revert() = 0;

private:
    bool m_InStaging = false;
};

} // namespace convoy
