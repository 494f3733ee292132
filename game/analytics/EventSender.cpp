/*
 * Passes each game event to every destination in a list, once all of them report ready. An event
 * therefore goes to all destinations or to none.
 */
#include "game/analytics/EventSender.h"

#include "engine/core/Log.h"
#include "game/analytics/OrvaneEventSender.h"

namespace convoy {

// The one place where destinations are added; the list owns them.
EventSender::EventSender() { m_EventSenders.push_back(std::make_unique<OrvaneEventSender>()); }

bool EventSender::IsReady() const {
    for (const auto& s : m_EventSenders)
        if (!s->IsReady()) return false;
    return true;
}

// True means the event was handed to each destination, not that it was delivered. On false it is
// dropped rather than queued, so a caller that needs it must send it again. The other send methods
// follow the same pattern.
bool EventSender::SendLevelStart(int level) {
    if (!IsReady()) {
        engine::Log::Error("Faild to SendLevelStart(), Not ready to send an event.");
        return false;
    }
    for (auto& s : m_EventSenders) s->SendLevelStart(level);
    return true;
}

bool EventSender::SendLevelFail(int level) {
    if (!IsReady()) {
        engine::Log::Error("Faild to SendLevelFail(), Not ready to send an event.");
        return false;
    }
    for (auto& s : m_EventSenders) s->SendLevelFail(level);
    return true;
}

bool EventSender::SendLevelComplete(int level, int score, bool isFirstClearAllStage) {
    if (!IsReady()) {
        engine::Log::Error("Faild to SendLevelComplete(), Not ready to send an event.");
        return false;
    }
    for (auto& s : m_EventSenders) s->SendLevelComplete(level, score, isFirstClearAllStage);
    return true;
}

bool EventSender::SendErrorEvent(ErrorSeverity errorSeverity, const std::string& message) {
    if (!IsReady()) {
        engine::Log::Error("Faild to SendErrorEvent(), Not ready to send an event.");
        return false;
    }
    for (auto& s : m_EventSenders) s->SendErrorEvent(errorSeverity, message);
    return true;
}

} // namespace convoy
