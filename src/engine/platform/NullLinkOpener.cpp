/*
 * Logs the address in printable form and reports it as not opened.
 */
#include "engine/platform/NullLinkOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkPolicy.h"

namespace eng {

bool NullLinkOpener::Open(const std::string& url) {
    Log::Info("Open link: " + LinkPolicy::Printable(url));
    return false;
}

}  // namespace eng
