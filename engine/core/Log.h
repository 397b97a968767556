#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One logged line as the capture keeps it.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// The game's log: plain lines, warnings and errors with the game's fixed texts.
// Every line goes to the console (when enabled), to the log file (when one is
// open) and to an in-memory capture that tests and the run report read.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetConsoleEnabled(bool isEnabled);
    // Appends to the file at path; an empty path closes the file.
    static bool OpenFile(const std::string& path);

    static std::vector<LogEntry> Captured();
    static void ClearCapture();
    static size_t Count(LogLevel level);
    // True when some captured line of the given level contains the text.
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
};

}  // namespace engine
