/*
 * Answers the app version from a macro the build must define.
 */
#include "engine/platform/NullDeviceInfo.h"

namespace eng {

std::string NullDeviceInfo::AppVersion() const {
    return BW_APP_VERSION;
}

}  // namespace eng
