/*
 * The interface through which EventSender reaches a destination; it asks IsReady() before every
 * send, and the sends report no result.
 */
#pragma once
#include <string>

#include "game/analytics/ErrorSeverity.h"

namespace convoy {

// One destination of the game's level events.
class ISendableEvent {
public:
    // Virtual because EventSender deletes destinations through this base type.
    virtual ~ISendableEvent() = default;
    virtual bool IsReady() const = 0;
    virtual void SendLevelStart(int level) = 0;
    virtual void SendLevelFail(int level) = 0;
    virtual void SendLevelComplete(int level, int score, bool isFirstClearAllStage) = 0;
    virtual void SendErrorEvent(ErrorSeverity errorSeverity, const std::string& message) = 0;
};

} // namespace convoy
