/*
 * Formats log messages, prints them to stderr and passes them on to registered sinks. Info,
 * Warning and Error all go through Write, which builds one entry and hands that same entry to each
 * sink. The sinks and the console switch sit in one shared state behind one mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextHandle = 1;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogEntry entry{level, std::string(message)};
    if (state.console) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
    // Sinks run in handle order, oldest first, with the mutex still held. A sink must therefore
    // not write to Log or add or remove sinks: one thread cannot lock a std::mutex twice.
    for (auto& [handle, sink] : state.sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int handle = state.nextHandle++;
    state.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Log::RemoveSink(int handle) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(handle);
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace eng
