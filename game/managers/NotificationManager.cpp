/*
 * Queues local notifications from a data asset when a pause or quit is signalled and clears them
 * on resume. Initialize attaches OnApplicationPause to the given event; from there true leads
 * through ScheduleNotifications to SendNotification, and false to CancelAllNotifications. The
 * runtime-local state remembers the subscription and whether the list was checked, while the
 * reminders are looked up afresh for each scheduling.
 */
#include "game/managers/NotificationManager.h"

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/platform/PlatformServices.h"

namespace game {
namespace {

struct State {
    bool isLoaded = false;
    // The current subscription, so that initialising again does not schedule twice.
    engine::Event<bool>* event = nullptr;
    engine::SubscriptionId subscription = 0;
    // Expires with the event, which tells whether the raw pointer above may still be used.
    std::weak_ptr<bool> eventLifetime;
};

State& GetState() { return engine::Runtime::Current().Local<State>(); }
engine::LocalNotifications& Device() { return engine::PlatformServices::Current().GetNotifications(); }

// Looked up at each use rather than kept: the resource cache may be cleared
// (another content folder) while the game runs, which frees the asset.
const NotificationsData* LoadData() {
    return engine::Resources::Load<NotificationsData>(NotificationsData::kResourcePath);
}

}  // namespace

void NotificationManager::Initialize(engine::Event<bool>& quitOrPause) {
    State& state = GetState();
    // The flag is set before the load, so a missing list is logged by the first call only; the
    // subscription below is made either way.
    if (!state.isLoaded) {
        state.isLoaded = true;
        if (!LoadData())
            engine::Log::Error(std::string("Notifications missing at \"") + NotificationsData::kResourcePath +
                               "\"; no reminders are scheduled");
    }
    if (state.event && !state.eventLifetime.expired()) state.event->Unsubscribe(state.subscription);
    state.event = &quitOrPause;
    state.eventLifetime = quitOrPause.Lifetime();
    state.subscription = quitOrPause.Subscribe([](bool pause) { OnApplicationPause(pause); });
}

void NotificationManager::OnApplicationPause(bool pause) {
    if (pause)
        ScheduleNotifications();
    else
        CancelAllNotifications();
}

void NotificationManager::ScheduleNotifications() {
    const NotificationsData* data = LoadData();
    if (!data) return;
    for (size_t i = 0; i < data->notifications.size(); ++i)
        SendNotification(data->notifications[i], static_cast<int>(i));
}

void NotificationManager::SendNotification(const NotificationsData::NotificationDetail& detail, int index) {
    const engine::PlatformServices& services = engine::PlatformServices::Current();
    engine::LocalNotifications& device = Device();
    device.RegisterChannel({services.companyName, services.productName, kChannelDescription});

    engine::ScheduledNotification notification;
    notification.id = index;
    notification.title = detail.title;
    notification.text = detail.description;
    // Has to equal the id the channel was registered with above, the company name.
    notification.channelId = services.companyName;
    // Counted from this call: 90 means an hour and a half after the pause. A second true, such as
    // a quit after a pause, reuses the ids and restarts the delays.
    notification.fireTime = device.Now() + std::chrono::minutes(detail.deliveryTimeInMinutes);
    device.Schedule(notification);
    engine::Log::Info("Notification " + std::to_string(index) + " scheduled for " +
                      engine::FormatLocalTime(notification.fireTime));
}

void NotificationManager::CancelAllNotifications() { Device().CancelAll(); }

}  // namespace game
