#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

// Collects every log line written while it is alive, so tests can assert what was logged.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when some line of the given level contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int handle_;
};

}  // namespace eng
