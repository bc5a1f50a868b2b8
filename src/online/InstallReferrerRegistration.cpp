/*
 * Ignores the id it is given and writes one log line instead.
 */
#include "online/InstallReferrerRegistration.h"

#include "engine/core/Log.h"

void InstallReferrerRegistration::Register(const std::string& /*generateId*/) {
    eng::Log::Info("InstallReferrerRegistration: no install referrer on this platform (stand-in)");
}
