#include "engine/platform/NetworkReachability.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;
// Route tables name at most ten columns per line; lines are far shorter.
constexpr size_t kMaxColumns = 10;
constexpr size_t kMaxLine = 512;

struct Holder {
    std::unique_ptr<NetworkReachability> service = std::make_unique<NetworkReachability>();
};

// The whitespace-separated columns of a line (the first kMaxColumns).
struct Columns {
    std::array<std::string_view, kMaxColumns> at;
    size_t count = 0;

    explicit Columns(std::string_view line) {
        size_t i = 0;
        while (i < line.size() && count < kMaxColumns) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            if (i > start) at[count++] = line.substr(start, i - start);
        }
    }
};

bool ParseHex(std::string_view s, unsigned long& value) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Iface Destination Gateway Flags ...; the header line fails the flag parse.
bool IsUsableIpv4Route(std::string_view line) {
    const Columns c(line);
    unsigned long flags = 0;
    if (c.count < 4 || !ParseHex(c.at[3], flags)) return false;
    return c.at[0] != "lo" && (flags & kRouteUp) && !(flags & kRouteReject);
}

// destination, length, source, length, next hop, metric, refs, use, flags, device
bool IsUsableIpv6Route(std::string_view line) {
    const Columns c(line);
    unsigned long flags = 0;
    if (c.count < 10 || !ParseHex(c.at[8], flags)) return false;
    return c.at[9] != "lo" && (flags & kRouteUp) && !(flags & kRouteReject);
}

// Whether any line of the text satisfies the test.
template <class F>
bool AnyLine(std::string_view text, F&& test) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (test(text.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// Whether any line of the file satisfies the test; false when it cannot be
// read. Read through fixed buffers: the game asks every few seconds, and a
// steady frame allocates nothing.
template <class F>
bool AnyLineOfFile(const char* path, F&& test) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::array<char, 4096> chunk;
    std::array<char, kMaxLine> line;
    size_t length = 0;
    bool isFound = false;
    ssize_t got = 0;
    while (!isFound && (got = ::read(fd, chunk.data(), chunk.size())) > 0) {
        for (ssize_t i = 0; i < got && !isFound; ++i) {
            if (chunk[static_cast<size_t>(i)] != '\n') {
                // An overlong line keeps its start, which holds every column read.
                if (length < line.size()) line[length++] = chunk[static_cast<size_t>(i)];
                continue;
            }
            isFound = test(std::string_view(line.data(), length));
            length = 0;
        }
    }
    if (!isFound && length > 0) isFound = test(std::string_view(line.data(), length));
    ::close(fd);
    return isFound;
}

}  // namespace

NetworkReachability& NetworkReachability::Current() {
    return *Runtime::Current().Local<Holder>().service;
}

void NetworkReachability::Install(std::unique_ptr<NetworkReachability> service) {
    if (service) Runtime::Current().Local<Holder>().service = std::move(service);
}

bool NetworkReachability::IsReachable() {
    return _override ? *_override : ReadSystem();
}

bool NetworkReachability::HasIpv4RouteBeyondLoopback(std::string_view routeTable) {
    return AnyLine(routeTable, IsUsableIpv4Route);
}

bool NetworkReachability::HasIpv6RouteBeyondLoopback(std::string_view routeTable) {
    return AnyLine(routeTable, IsUsableIpv6Route);
}

bool NetworkReachability::ReadSystem() {
    if (AnyLineOfFile("/proc/net/route", IsUsableIpv4Route)) return true;
    return AnyLineOfFile("/proc/net/ipv6_route", IsUsableIpv6Route);
}

}  // namespace engine
