/*
 * Remembers the address asked for last, then passes it to the plugged-in handler or, without one,
 * to the log.
 */
#include "screens/LinkOpener.h"

#include "engine/core/Log.h"

namespace {

std::string& Last() {
    static std::string last;
    return last;
}

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

void LinkOpener::Open(const std::string& url) {
    // Stored before the handler runs, so a handler that calls LastOpened gets this address.
    Last() = url;
    if (Handler()) {
        Handler()(url);
        return;
    }
    eng::Log::Info("Open link: " + url);
}

void LinkOpener::SetHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

const std::string& LinkOpener::LastOpened() {
    return Last();
}

void LinkOpener::Reset() {
    Last().clear();
    Handler() = nullptr;
}
