/*
 * Keeps its object alive across scene loads, starts the SDK and the other managers, and sets the
 * two readiness flags that BootManager::LoadGameScene waits for. Init deals with the SDK flag and
 * Start with the application flag, while pause and quit both go out through one event.
 */
#include "game/managers/AppManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "game/managers/AdManager.h"
#include "game/managers/BootManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/NotificationManager.h"
#include "game/managers/ReviewManager.h"

namespace game {

ENGINE_REGISTER_TYPE(AppManager)

namespace {
struct SdkState {
    bool isReady = false;
};
SdkState& Sdk() { return engine::Runtime::Current().Local<SdkState>(); }
}  // namespace

bool AppManager::IsSDKReady() { return Sdk().isReady; }

void AppManager::Init() {
    engine::Runtime::Current().DontDestroyOnLoad(GetGameObject());
    Sdk().isReady = false;
    engine::PublisherSdk& sdk = engine::PlatformServices::Current().GetPublisherSdk();
    // Subscribed before Initialize, so a ready event raised inside that call is not missed. A
    // second OnVantorelReady does no harm: it sets the flag to true again.
    SubscribeWhileAlive(sdk.OnReady, [this] { OnVantorelReady(); });
    sdk.Initialize();
    if (sdk.IsReady()) OnVantorelReady();  // a stand-in may answer at once
}

void AppManager::OnVantorelReady() {
    Sdk().isReady = true;
}

void AppManager::Start() {
    ReviewManager::Initialize(*this);
    HapticManager::Initialize();
    NotificationManager::Initialize(OnApplicationQuitOrPause);
    AdManager::Initialize();
    // Comes last, so the game scene cannot take over before the calls above have been made.
    BootManager::SetAppReady(true);
}

void AppManager::OnApplicationPause(bool isPaused) { OnApplicationQuitOrPause.Raise(isPaused); }

void AppManager::OnApplicationQuit() {
    OnApplicationQuitOrPause.Raise(true);
    MonoSingleton::OnApplicationQuit();
}

}  // namespace game
