#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace engine {

// The publisher's SDK: it is asked to initialise once and reports, once, that
// it is ready. This base is the stand-in used on the desktop and in tests: it
// reports ready at once, or after readyDelaySeconds of real time (a timed
// sequence of the current runtime waits them). A front end that talks to a
// real SDK derives from it and calls ReportReady when the SDK answers.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    // Real seconds between Initialize and the ready report; set by the app.
    float readyDelaySeconds = 0;

    // Raised once, when the SDK becomes ready.
    Event<> OnReady;

    // Asks the SDK to start; a second call does nothing.
    virtual void Initialize();

    bool IsInitializeRequested() const { return _isInitializeRequested; }
    bool IsReady() const { return _isReady; }

protected:
    // Marks the SDK ready and raises OnReady, the first time only.
    void ReportReady();

private:
    bool _isInitializeRequested = false;
    bool _isReady = false;
    // Lets a pending wait tell that this SDK was replaced or went away.
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>(true);
};

}  // namespace engine
