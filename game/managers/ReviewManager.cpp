/*
 * Waits out a delay and then asks the store for its review dialogue, with a saved flag keeping the
 * countdown from asking twice. Initialize starts Countdown on the owner; when the time is up it
 * calls RequestReview, which stores the flag and starts ReviewFlow on the same behaviour.
 * ReviewFlow has two steps, request then launch, and each store callback reports through a shared
 * StepResult.
 */
#include "game/managers/ReviewManager.h"

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "game/extensions/NumberFormat.h"
#include "game/managers/DataManager.h"

namespace game {
namespace {

constexpr float kFirstLevelDelay = 250.0f;
constexpr float kLaterLevelDelay = 50.0f;

engine::Sequence Countdown(engine::Ref<engine::Behaviour> owner) {
    if (ReviewManager::ReviewRequested()) co_return;
    // The level index is read once, when the wait begins: a player who leaves level 0 after 60
    // seconds still waits the full 250.
    co_await engine::WaitSeconds{DataManager::CurrentLevelIndex() == 0 ? kFirstLevelDelay : kLaterLevelDelay};
    // Asked meanwhile (from the debug options): once per install.
    if (ReviewManager::ReviewRequested()) co_return;
    ReviewManager::RequestReview(owner.Get());
}

// Shared by the sequence and the callback, so a late answer still has somewhere to write if the
// sequence is gone.
struct StepResult {
    bool isDone = false;
    engine::ReviewError error = engine::ReviewError::None;
};

// The store answers some frames later on the phone; the wait covers both.
engine::Sequence ReviewFlow() {
    engine::StoreReview& store = engine::PlatformServices::Current().GetStoreReview();
    auto request = std::make_shared<StepResult>();
    store.RequestReviewInfo([request](engine::ReviewError e) { *request = {true, e}; });
    // Named awaiters: g++ 12 mishandles temporaries holding a std::function across co_await.
    engine::WaitUntil isRequestDone{[request] { return request->isDone; }};
    // An answer given during the call itself needs no suspension.
    if (!request->isDone) co_await isRequestDone;
    if (request->error != engine::ReviewError::None) {
        engine::Log::Warning(std::string("Review Request Error") + engine::ReviewErrorName(request->error));
        co_return;
    }
    auto launch = std::make_shared<StepResult>();
    store.LaunchReviewFlow([launch](engine::ReviewError e) { *launch = {true, e}; });
    engine::WaitUntil isLaunchDone{[launch] { return launch->isDone; }};
    if (!launch->isDone) co_await isLaunchDone;
    if (launch->error != engine::ReviewError::None)
        engine::Log::Warning(std::string("Review Launch Error : ") + engine::ReviewErrorName(launch->error));
}

}  // namespace

bool ReviewManager::ReviewRequested() { return DataManager::ReadBool(kReviewKey, 0); }
void ReviewManager::SetReviewRequested(bool isRequested) { DataManager::WriteBool(kReviewKey, isRequested); }

void ReviewManager::Initialize(engine::Behaviour& sequenceOwner) {
    sequenceOwner.StartSequence(Countdown(engine::Ref<engine::Behaviour>(&sequenceOwner)));
}

// Does not look at the flag, so a direct call asks again even after an earlier request.
void ReviewManager::RequestReview(engine::Behaviour* flowOwner) {
    // Stored before the outcome is known: a store error or an inactive owner does not bring the
    // countdown back in a later session.
    SetReviewRequested(true);
    if (flowOwner && flowOwner->IsActiveAndEnabled())
        flowOwner->StartSequence(ReviewFlow());
    else
        engine::Log::Error("Review flow needs an active behaviour to run on; the store is not asked");
    engine::Log::Info("Review Requested @" +
                      NumberFormat::FormatNumber(static_cast<double>(engine::Time::RealtimeSinceStartup()), "N2"));
}

}  // namespace game
