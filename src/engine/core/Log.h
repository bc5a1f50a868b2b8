#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The game's log: every line goes to the console (unless switched off) and to each registered sink.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    static void SetConsoleEnabled(bool enabled);
    static const char* LevelName(LogLevel level);
};

}  // namespace eng
