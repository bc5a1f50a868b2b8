/*
 * Passes the object's own url on to LinkOpener unchanged.
 */
#include "shell/OpenUrl.h"

#include "shell/LinkOpener.h"

void OpenUrl::Open() {
    LinkOpener::Open(url);
}
