/*
 * Holds one process-wide source, built on first use, that Current and SetCurrent share.
 */
#include "online/InstallReferrerSource.h"

#include "online/DesktopInstallReferrerSource.h"

namespace Orrin {

namespace {

std::shared_ptr<InstallReferrerSource>& Installed() {
    static std::shared_ptr<InstallReferrerSource> source = std::make_shared<DesktopInstallReferrerSource>();
    return source;
}

}  // namespace

InstallReferrerSource& InstallReferrerSource::Current() {
    return *Installed();
}

void InstallReferrerSource::SetCurrent(std::shared_ptr<InstallReferrerSource> source) {
    // Replacing the source may destroy the old one, so references from an earlier Current must not
    // outlive this call.
    Installed() = source ? std::move(source) : std::make_shared<DesktopInstallReferrerSource>();
}

}  // namespace Orrin
