#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The reminders shown while the game is in the background, a definition
// asset at "Game Resources/Notifications".
class NotificationsData : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "Game Resources/Notifications";

    struct NotificationDetail {
        std::string title;
        std::string description;
        int deliveryTimeInMinutes = 0;

        static void Reflect(engine::TypeBuilder& t) {
            t.Field("title", &NotificationDetail::title)
                .Field("description", &NotificationDetail::description)
                .Field("deliveryTimeInMinutes", &NotificationDetail::deliveryTimeInMinutes);
        }
    };

    std::vector<NotificationDetail> notifications;

    static void Reflect(engine::TypeBuilder& t) { t.Field("notifications", &NotificationsData::notifications); }

    // Reminders without a title or with a delay below one minute are reported.
    void OnLoaded() override;
};

}  // namespace game
