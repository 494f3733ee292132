#pragma once
// Temporary built-in player placeholder: the real player replaces this file.
#include <vector>

#include "app/FingerEvent.h"

namespace convoy::app {

class AutoPlayer {
public:
    void Decide(std::vector<FingerEvent>& out);
};

} // namespace convoy::app
