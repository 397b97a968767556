#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A channel the phone groups notifications under.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

// One notification waiting to be shown while the game is in the background.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string channelId;
    std::chrono::system_clock::time_point fireTime;
};

// The phone's local notifications. This base is the headless stand-in: it
// shows nothing, keeps the pending notifications (one per id: scheduling an
// id again replaces it) and logs each change. A front end derives from it and
// hands the notifications to the device.
class LocalNotifications {
public:
    using Clock = std::chrono::system_clock;

    virtual ~LocalNotifications() = default;

    // Registering a channel again updates it.
    virtual void RegisterChannel(const NotificationChannel& channel);
    virtual void Schedule(const ScheduledNotification& notification);
    virtual void CancelAll();

    // The wall-clock time notifications are scheduled from; tests fix it.
    virtual Clock::time_point Now() const;
    void SetFixedNow(std::optional<Clock::time_point> now) { _fixedNow = now; }

    const std::vector<NotificationChannel>& Channels() const { return _channels; }
    const std::vector<ScheduledNotification>& Pending() const { return _pending; }
    // Every Schedule call so far, replaced ones included.
    int ScheduleCount() const { return _scheduleCount; }

private:
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _pending;
    std::optional<Clock::time_point> _fixedNow;
    int _scheduleCount = 0;
};

// Local time as "yyyy-mm-dd hh:mm:ss", for log lines.
std::string FormatLocalTime(std::chrono::system_clock::time_point time);

}  // namespace engine
