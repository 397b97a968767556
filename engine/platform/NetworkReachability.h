#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether the device can reach a network. This base is the headless stand-in
// and the desktop's answer alike: it reads the system's routing tables and
// calls the network reachable when any interface other than loopback has a
// route. A phone front end derives from it and asks the platform. Tests fix
// the answer with SetOverride. Held per runtime, like the other services.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;

    // The service of the current runtime (the system reader unless another was installed).
    static NetworkReachability& Current();
    // A null service keeps the current one.
    static void Install(std::unique_ptr<NetworkReachability> service);

    // The fixed answer when one is set, otherwise the system's.
    bool IsReachable();
    // A fixed answer (for tests and the developer panel); nothing returns to the system.
    void SetOverride(std::optional<bool> isReachable) { _override = isReachable; }
    std::optional<bool> Override() const { return _override; }

    // True when an IPv4 route table (the text of /proc/net/route) holds a
    // usable route through an interface other than "lo".
    static bool HasIpv4RouteBeyondLoopback(std::string_view routeTable);
    // The same for the IPv6 table (the text of /proc/net/ipv6_route), where
    // rejecting routes do not count.
    static bool HasIpv6RouteBeyondLoopback(std::string_view routeTable);

protected:
    // Asks the system; the base reads /proc/net/route and /proc/net/ipv6_route
    // (false when neither can be read).
    virtual bool ReadSystem();

private:
    std::optional<bool> _override;
};

}  // namespace engine
