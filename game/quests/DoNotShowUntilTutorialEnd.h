#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"

namespace game {

class QuestsManager;

// Keeps its object hidden until the tutorial is over. Once the quest manager
// is ready it looks once: with the tutorial finished (or no tutorial in the
// level) it leaves the object alone; otherwise it hides it and shows it the
// moment the tutorial's last quest completes. Until then anything that
// switches the object on has it switched off again at once.
class DoNotShowUntilTutorialEnd : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    bool IsStarted() const { return _isStarted; }
    // Hidden and waiting for the tutorial's end.
    bool IsWaitingForTutorialEnd() const { return _isSubscribed; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Sequence StartCheck();
    void OnTutorialCompleted();
    void Unsubscribe();

    engine::SequenceHandle _startCheck;
    bool _isCheckBegun = false;
    bool _isStarted = false;
    bool _isSubscribed = false;
    engine::SubscriptionId _subscription{};
    std::weak_ptr<bool> _eventLifetime;
    engine::Event<>* _event = nullptr;
};

}  // namespace game
