#pragma once
#include "common/singleton/SingletonBehaviour.h"

namespace convoy {

class Startup : public SingletonBehaviour<Startup> {
public:
    static constexpr int FPS = 60;
    // Resource name of the template holding the objects that live for the whole run.
    static constexpr const char* TEMPLATE_NAME = "Templates/Startup";

    // Run once by the launcher before the first scene loads.
    static void Initialize();
};

} // namespace convoy
