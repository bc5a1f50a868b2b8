/*
 * Posts one set of fields from a routine on a throwaway object. Send makes the object and its
 * sender, Post starts SendRoutine, and the routine checks the request once a frame until it is
 * done.
 */
#include "analytics/GoogleAnalyticsThread.h"

#include "engine/core/Object.h"
#include "engine/net/HttpForm.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/Guid.h"

namespace Orrin {

GoogleAnalyticsThread* GoogleAnalyticsThread::Send(const std::string& uri, Fields post, ResultAction result) {
    eng::Object* object = eng::Object::Create("GoogleAnalyticsThread_" + Guid::NewText());
    eng::Object::DontDestroyOnLoad(object);
    auto* sender = object->AddComponent<GoogleAnalyticsThread>();
    sender->Post(uri, std::move(post), std::move(result));
    return sender;
}

void GoogleAnalyticsThread::Post(const std::string& uri, Fields post, ResultAction result) {
    StartRoutine(SendRoutine(uri, std::move(post), std::move(result)));
}

// Takes everything by value because the coroutine outlives Post: a reference to the caller's
// strings could dangle after the first co_await.
eng::Routine GoogleAnalyticsThread::SendRoutine(std::string uri, Fields post, ResultAction result) {
    eng::HttpForm form;
    for (auto& [key, value] : post) form.Add(std::move(key), std::move(value));
    eng::HttpClient& client = *eng::Services().http;
    std::shared_ptr<const eng::HttpRequest> request = client.Post(uri, form);
    while (!request->IsDone()) {
        co_await eng::NextFrame();
        client.Poll();
    }
    // An empty action is skipped, since calling an empty std::function throws.
    if (result) result(*request);
    eng::Object::Destroy(object());
}

}  // namespace Orrin
