#include "screens/OpenUrl.h"

#include "screens/LinkOpener.h"

void OpenUrl::Open() {
    LinkOpener::Open(url);
}
