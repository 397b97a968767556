#include "engine/platform/NetworkReachability.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

struct Holder {
    std::unique_ptr<NetworkReachability> service = std::make_unique<NetworkReachability>();
};

std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Calls f for each line of the text.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        f(text.substr(start, end - start));
        start = end + 1;
    }
}

bool ParseHex(std::string_view s, unsigned long& value) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Empty when the file cannot be read, which reads as no route.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

NetworkReachability& NetworkReachability::Current() { return *Runtime::Current().Local<Holder>().service; }

void NetworkReachability::Install(std::unique_ptr<NetworkReachability> service) {
    if (service) Runtime::Current().Local<Holder>().service = std::move(service);
}

bool NetworkReachability::IsReachable() { return _override ? *_override : ReadSystem(); }

bool NetworkReachability::HasIpv4RouteBeyondLoopback(std::string_view routeTable) {
    bool isFound = false;
    ForEachLine(routeTable, [&](std::string_view line) {
        const std::vector<std::string_view> c = Columns(line);
        // Iface Destination Gateway Flags ...; the header line fails the flag parse.
        unsigned long flags = 0;
        if (c.size() < 4 || !ParseHex(c[3], flags)) return;
        if (c[0] != "lo" && (flags & kRouteUp) && !(flags & kRouteReject)) isFound = true;
    });
    return isFound;
}

bool NetworkReachability::HasIpv6RouteBeyondLoopback(std::string_view routeTable) {
    bool isFound = false;
    ForEachLine(routeTable, [&](std::string_view line) {
        const std::vector<std::string_view> c = Columns(line);
        // destination, length, source, length, next hop, metric, refs, use, flags, device
        unsigned long flags = 0;
        if (c.size() < 10 || !ParseHex(c[8], flags)) return;
        if (c[9] != "lo" && (flags & kRouteUp) && !(flags & kRouteReject)) isFound = true;
    });
    return isFound;
}

bool NetworkReachability::ReadSystem() {
    if (HasIpv4RouteBeyondLoopback(ReadFile("/proc/net/route"))) return true;
    return HasIpv6RouteBeyondLoopback(ReadFile("/proc/net/ipv6_route"));
}

}  // namespace engine
