/*
 * Keeps the last requested address in a function-local static; each call overwrites it and logs
 * again, even for the same address.
 */
#include "shell/StorePageSeam.h"

#include "engine/core/Log.h"

namespace {

std::string& Last() {
    static std::string last;
    return last;
}

}  // namespace

void StorePageSeam::Open(const std::string& url) {
    Last() = url;
    eng::Log::Info("StorePageSeam: open " + url + " (no store on this platform)");
}

const std::string& StorePageSeam::LastOpened() {
    return Last();
}
