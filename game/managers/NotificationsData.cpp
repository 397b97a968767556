/*
 * Checks the reminder list after loading and logs a warning for each doubtful entry; nothing is
 * changed or removed, so such entries are still scheduled.
 */
#include "game/managers/NotificationsData.h"

#include "engine/core/Log.h"

namespace game {

ENGINE_REGISTER_TYPE(NotificationsData)

void NotificationsData::OnLoaded() {
    for (size_t i = 0; i < notifications.size(); ++i) {
        const NotificationDetail& n = notifications[i];
        const std::string where = "Notifications '" + ResourcePath() + "' entry " + std::to_string(i);
        if (n.title.empty()) engine::Log::Warning(where + " has no title");
        // With zero or a negative delay the reminder is already due when it is scheduled.
        if (n.deliveryTimeInMinutes < 1)
            engine::Log::Warning(where + " fires after " + std::to_string(n.deliveryTimeInMinutes) +
                                 " minutes; it shows as soon as the game is left");
    }
}

}  // namespace game
