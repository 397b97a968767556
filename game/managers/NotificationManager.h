#pragma once
#include "engine/core/Event.h"
#include "game/managers/NotificationsData.h"

namespace game {

// Reminder notifications while the game is in the background: scheduled when
// the application pauses or quits, cancelled when it comes back.
class NotificationManager {
public:
    static constexpr const char* kChannelDescription = "Generic notifications";

    // Loads the reminder list (once) and follows the application's pause and
    // quit notification (true: pause or quit, false: resume).
    static void Initialize(engine::Event<bool>& quitOrPause);
    static void OnApplicationPause(bool pause);
    // Every reminder in order, with its position as its id.
    static void ScheduleNotifications();
    // Schedules detail with the explicit id index, replacing the pending one of that id.
    static void SendNotification(const NotificationsData::NotificationDetail& detail, int index);
    static void CancelAllNotifications();
};

}  // namespace game
