/*
 * Runs each request as a browser fetch and carries the result back in two steps. Start stores a
 * Transfer and launches its fetch, Ended copies the outcome into that Transfer, and Poll later
 * fills in the HttpRequest the caller holds. Until Poll is called, an ended transfer still counts
 * as running and its request stays unchanged.
 */
#include "engine/platform/WebHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace eng {

// One fetch on its way: the request the caller holds, the body the browser reads from, and the outcome
// once the browser reports it.
struct WebHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string body;
    emscripten_fetch_t* fetch = nullptr;
    bool ended = false;
    long status = 0;
    std::string reply;
    bool reached = false;
};

WebHttpClient::WebHttpClient() = default;

WebHttpClient::~WebHttpClient() {
    // Closing an unfinished fetch may call onerror, and Ended then writes to the Transfer; it is
    // still alive here because members are destroyed after this body.
    for (auto& transfer : transfers_) {
        if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
    }
}

std::shared_ptr<const HttpRequest> WebHttpClient::Get(const std::string& url) {
    return Start(HttpRequest::Method::Get, url, {});
}

std::shared_ptr<const HttpRequest> WebHttpClient::Post(const std::string& url, const HttpForm& form) {
    return Start(HttpRequest::Method::Post, url, form.Encode());
}

std::shared_ptr<const HttpRequest> WebHttpClient::Start(HttpRequest::Method method, const std::string& url,
                                                        std::string body) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>(method, url);
    transfer->body = std::move(body);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (method == HttpRequest::Method::Post) {
        attr.requestHeaders = formHeaders;
        // The fetch reads these bytes in place, so the body lives in the Transfer and must not
        // change until the fetch ends.
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    attr.userData = transfer.get();
    attr.onsuccess = &WebHttpClient::Ended;
    attr.onerror = &WebHttpClient::Ended;
    std::shared_ptr<const HttpRequest> request = transfer->request;
    Transfer* started = transfer.get();
    // Stored before the fetch begins, so that its callback finds a live Transfer; growing the
    // vector moves the pointers, not the objects.
    transfers_.push_back(std::move(transfer));
    started->fetch = emscripten_fetch(&attr, url.c_str());
    return request;
}

void WebHttpClient::Ended(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    transfer->ended = true;
    transfer->status = fetch->status;
    // A status of 0 means no reply came: the network or the browser refused the transfer.
    transfer->reached = fetch->status != 0;
    // The data belongs to the fetch, which Poll closes, so it is copied here.
    if (fetch->data && fetch->numBytes > 0) {
        transfer->reply.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
}

void WebHttpClient::Poll() {
    // Running transfers move to the front and ended ones to the back, both in the order they were
    // started.
    auto ended = std::stable_partition(transfers_.begin(), transfers_.end(),
                                       [](const std::unique_ptr<Transfer>& t) { return !t->ended; });
    for (auto it = ended; it != transfers_.end(); ++it) {
        Transfer& transfer = **it;
        // Stays empty for a status from 1 to 299; 404 gives "HTTP 404", and the reply body is
        // still passed on.
        std::string error;
        if (!transfer.reached) {
            error = "the browser could not reach the server";
        } else if (transfer.status >= 300) {
            error = "HTTP " + std::to_string(transfer.status);
        }
        *transfer.request = HttpRequest::Completed(transfer.request->Url(), transfer.status,
                                                   std::move(transfer.reply), std::move(error));
        if (transfer.fetch) emscripten_fetch_close(transfer.fetch);
        transfer.fetch = nullptr;
    }
    transfers_.erase(ended, transfers_.end());
}

}  // namespace eng
