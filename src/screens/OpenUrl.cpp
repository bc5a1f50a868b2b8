/*
 * Passes the component's url to the platform's link service as it stands.
 */
#include "screens/OpenUrl.h"

#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"

void OpenUrl::Open() {
    eng::Services().links->Open(url);
}
