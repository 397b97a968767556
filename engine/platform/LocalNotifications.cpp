/*
 * Keeps channels and pending notifications in two lists with at most one entry per id: a known id
 * is overwritten in place, a new one is appended. Nothing here fires or expires an entry, so it
 * stays pending until it is replaced or CancelAll empties the list.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(_channels.begin(), _channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != _channels.end())
        *it = channel;
    else
        _channels.push_back(channel);
}

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
    ++_scheduleCount;
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [&](const ScheduledNotification& n) { return n.id == notification.id; });
    // Taken before push_back, which can invalidate the iterator; the log line below still needs
    // the answer.
    const bool isReplacing = it != _pending.end();
    if (isReplacing)
        *it = notification;
    else
        _pending.push_back(notification);
    Log::Info("Local notification " + std::to_string(notification.id) +
              (isReplacing ? " replaced: \"" : " pending: \"") + notification.title + "\" at " +
              FormatLocalTime(notification.fireTime));
}

void LocalNotifications::CancelAll() {
    Log::Info("Local notifications cancelled: " + std::to_string(_pending.size()));
    _pending.clear();
}

LocalNotifications::Clock::time_point LocalNotifications::Now() const {
    return _fixedNow ? *_fixedNow : Clock::now();
}

std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    localtime_r(&t, &parts);
    // The format gives 19 characters for a four-digit year, plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace engine
