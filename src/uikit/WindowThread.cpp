/*
 * Creates the host on the first request, and again if the stored reference has become empty, so
 * callers need no setup.
 */
#include "uikit/WindowThread.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

WindowThread& WindowThread::Host() {
    static eng::Ref<WindowThread> host;
    if (!host) {
        eng::Object* object = eng::Object::Create("WindowThread");
        eng::Object::DontDestroyOnLoad(object);
        host = object->AddComponent<WindowThread>();
    }
    return *host.Get();
}
