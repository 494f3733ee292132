#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/singleton/Singleton.h"
#include "game/analytics/ISendableEvent.h"

namespace convoy {

// The game's one door to its event destinations; every send is refused (and logged)
// while any destination is not ready.
class EventSender : public Singleton<EventSender> {
public:
    bool IsReady() const;
    bool SendLevelStart(int level);
    bool SendLevelFail(int level);
    bool SendLevelComplete(int level, int score, bool isFirstClearAllStage);
    bool SendErrorEvent(ErrorSeverity errorSeverity, const std::string& message);

private:
    friend class Singleton<EventSender>;
    EventSender();
    std::vector<std::unique_ptr<ISendableEvent>> m_EventSenders;
};

} // namespace convoy
