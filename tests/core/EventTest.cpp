/*
 * Pins down what an event guarantees when its subscribers change it, destroy it, or die before or
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndSurvivesReentrancy) {
    Event<int> e;
    std::vector<std::string> seen;
    SubscriptionId second = 0;
    e.Subscribe([&](int v) {
        seen.push_back("first " + std::to_string(v));
        // The id is captured by reference because it is only assigned after this handler has been
        // subscribed.
        e.Unsubscribe(second);  // removed while raising: not called any more
        e.Subscribe([&](int w) { seen.push_back("late " + std::to_string(w)); });
        if (v == 1) e.Raise(2);  // nested raise
    });
    second = e.Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
    // The outer raise logs "first 1", drops `second` and adds a late handler. The nested raise
    // logs "first 2", adds another late handler and calls the earlier one: "late 2". Neither late
    // handler hears the raise that was running when it was added, and three subscribers remain.
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    EXPECT_EQ(e.SubscriberCount(), 3u);
}

TEST(EventTest, ASubscriberMayDestroyTheEventWhileItIsRaised) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    e->Subscribe([&] {
        ++calls;
        e.reset();
    });
    // Raise must not touch the event's own state once the handler has returned, since the event is
    // gone by then.
    e->Raise();
    EXPECT_EQ(calls, 1);
}

class Listener : public Behaviour {
public:
    int heard = 0;
    void Listen(Event<int>& e) {
        SubscribeWhileAlive(e, [this](int) { ++heard; });
    }
};

TEST(EventTest, LifetimeSubscriptionsEndWithTheSubscriber) {
    Runtime rt;
    Event<int> kept;  // e.g. held by an object kept across scene loads
    auto* l = rt.CreateObject("listener")->AddComponent<Listener>();
    l->Listen(kept);
    kept.Raise(1);
    EXPECT_EQ(l->heard, 1);
    rt.Destroy(&l->GetGameObject());
    rt.Frame(0.02f);
    EXPECT_EQ(kept.SubscriberCount(), 0u);
    kept.Raise(2);  // must not call into the destroyed listener
}

TEST(EventTest, ASubscriberOutlivingItsEventIsSafe) {
    Runtime rt;
    auto* l = rt.CreateObject("listener")->AddComponent<Listener>();
    {
        Event<int> shortLived;
        l->Listen(shortLived);
    }
    // The reverse order of the test above: the event dies first, the subscriber after it.
    rt.Destroy(&l->GetGameObject());
    rt.Frame(0.02f);  // the cleanup must not touch the gone event
}

}  // namespace
