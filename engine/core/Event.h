#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Identifies one subscription so that it can be removed again.
using SubscriptionId = unsigned long;

// A typed multicast notification. Raising calls the subscribers synchronously
// in subscription order. Subscribing or unsubscribing while it is raised is
// safe: a subscriber removed during a raise is not called afterwards, one added
// during a raise is called from the next raise on.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy starts without subscribers: subscriptions belong to one event.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Expires when the event goes away, so that late unsubscribers can tell.
    std::weak_ptr<bool> Lifetime() const {
        if (!_lifetime) _lifetime = std::make_shared<bool>(true);
        return _lifetime;
    }

    SubscriptionId Subscribe(Callback callback) {
        const SubscriptionId id = ++_nextId;
        // Made on first use: most events of most objects never get a subscriber.
        if (!_entries) _entries = std::make_shared<std::vector<Entry>>();
        _entries->push_back(Entry{id, std::move(callback), true});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        if (!_entries) return;
        for (Entry& e : *_entries)
            if (e.id == id) e.isLive = false;
        if (_raiseDepth == 0) Compact();
    }

    void Raise(Args... args) {
        if (!_entries || _entries->empty()) return;
        ++_raiseDepth;
        // Keep the list alive even if the event's owner goes away while raising.
        std::shared_ptr<std::vector<Entry>> entries = _entries;
        const std::weak_ptr<bool> isAlive = Lifetime();
        const size_t count = entries->size();
        for (size_t i = 0; i < count && i < entries->size(); ++i) {
            if (!(*entries)[i].isLive) continue;
            Callback cb = (*entries)[i].callback;  // copy: the vector may grow
            cb(args...);
            if (isAlive.expired()) return;  // a subscriber destroyed the event
        }
        if (--_raiseDepth == 0) Compact();
    }

    void Clear() {
        if (!_entries) return;
        for (Entry& e : *_entries) e.isLive = false;
        if (_raiseDepth == 0) Compact();
    }

    size_t SubscriberCount() const {
        if (!_entries) return 0;
        return std::count_if(_entries->begin(), _entries->end(),
                             [](const Entry& e) { return e.isLive; });
    }

private:
    struct Entry {
        SubscriptionId id;
        Callback callback;
        bool isLive;
    };

    void Compact() {
        if (_entries) std::erase_if(*_entries, [](const Entry& e) { return !e.isLive; });
    }

    std::shared_ptr<std::vector<Entry>> _entries;
    mutable std::shared_ptr<bool> _lifetime;
    SubscriptionId _nextId = 0;
    int _raiseDepth = 0;
};

}  // namespace engine
