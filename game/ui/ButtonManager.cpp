/*
 * Overwrites the stored button unconditionally; callers check that the slot is free.
 */
#include "game/ui/ButtonManager.h"

#include "game/ui/ButtonController.h"

namespace convoy {

void ButtonManager::SetActiveButton(ButtonController* button) { m_ActiveButton = button; }

} // namespace convoy
