#pragma once
// How animation events reach behaviours. There is no reflection to call a method by its
// name, so a behaviour that wants events derives from this interface as well and answers
// the names it knows:
//
//   class Drum : public engine::Behaviour, public engine::IAnimationEventReceiver {
//       bool OnAnimationEvent(const engine::AnimationEvent& e) override {
//           if (e.functionName != "OnHit") return false;
//           ...; return true;
//       }
//   };
//
// Every receiver on the animated object (the Animator's scene object) gets every event,
// enabled or not, in component order. An event that no receiver accepts is logged as a
// warning, so a misspelt name does not go unnoticed.
#include "engine/anim/AnimationEvent.h"

namespace engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when the event was handled.
    virtual bool OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

} // namespace engine
