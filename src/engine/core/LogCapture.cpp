/*
 * Gathers log entries by keeping a sink registered with Log for the object's lifetime. Log::Write
 * calls the sink, which appends under the object's own mutex; the queries take that mutex too, so
 * they can run while other threads log.
 */
#include "engine/core/LogCapture.h"

namespace eng {

LogCapture::LogCapture() {
    handle_ = Log::AddSink([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    // Write holds Log's mutex while it calls sinks and RemoveSink takes the same one, so once this
    // returns no sink call is still using the object.
    Log::RemoveSink(handle_);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& entry : entries_) {
        if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& entry : entries_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const LogEntry& entry : entries_) count += entry.level == level ? 1 : 0;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace eng
