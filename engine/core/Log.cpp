/*
 * Sends every line to a bounded capture, to the console and to an optional file. All calls share
 * one process-wide state behind one mutex, so lines from several threads do not mix. Info, Warning
 * and Error funnel into Write, and the queries read the capture or the counts under the same lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

constexpr size_t kCaptureLimit = 20000;

struct LogState {
    std::mutex mutex;
    bool isConsoleEnabled = true;
    std::ofstream file;
    std::vector<LogEntry> captured;
    // Indexed by the value of LogLevel, so it must grow with that enum.
    size_t counts[3] = {0, 0, 0};
};

// Built on first use, so even static initializers elsewhere can log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The capture keeps the most recent lines only, so that a long run does
    // not grow without bound; the counts cover every line.
    if (s.captured.size() >= kCaptureLimit) s.captured.erase(s.captured.begin(), s.captured.begin() + kCaptureLimit / 2);
    s.captured.push_back({level, std::string(text)});
    s.counts[static_cast<int>(level)]++;
    if (s.isConsoleEnabled) {
        std::ostream& out = level == LogLevel::Info ? std::cout : std::cerr;
        out << Prefix(level) << text << '\n';
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        // Flushed per line, so the file holds the last message if the process dies.
        s.file.flush();
    }
}

void Log::SetConsoleEnabled(bool isEnabled) {
    std::lock_guard lock(State().mutex);
    State().isConsoleEnabled = isEnabled;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Closing comes before the test for an empty path, which makes that case a plain close that
    // reports success.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

std::vector<LogEntry> Log::Captured() {
    std::lock_guard lock(State().mutex);
    // A copy, so the caller reads it without the lock while others go on logging.
    return State().captured;
}

void Log::ClearCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
    for (size_t& c : s.counts) c = 0;
}

size_t Log::Count(LogLevel level) {
    std::lock_guard lock(State().mutex);
    return State().counts[static_cast<int>(level)];
}

bool Log::Contains(std::string_view text, LogLevel level) {
    std::lock_guard lock(State().mutex);
    for (const LogEntry& e : State().captured)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (const LogEntry& e : State().captured)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
