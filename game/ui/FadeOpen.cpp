/*
 * Asks the fade manager, if one exists, to bring progress to 0.
 */
#include "game/ui/FadeOpen.h"

#include "game/ui/FadeManager.h"

namespace convoy {

void FadeOpen::Start() {
    if (FadeManager* fade = FadeManager::Instance()) fade->StartFade(0.0f);
}

} // namespace convoy
