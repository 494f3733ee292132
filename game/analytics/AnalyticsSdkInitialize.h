#pragma once
#include "common/singleton/SingletonBehaviour.h"

namespace convoy {

// Registers as the one instance of the general behaviour type. Whatever the tracking
// authorisation status, the analytics SDK is started.
class AnalyticsSdkInitialize : public SingletonBehaviour<engine::Behaviour> {
public:
    void _Start();
    void AnalyticsATTListenerNotDetermined();
    void AnalyticsATTListenerRestricted();
    void AnalyticsATTListenerDenied();
    void AnalyticsATTListenerAuthorized();
};

} // namespace convoy
