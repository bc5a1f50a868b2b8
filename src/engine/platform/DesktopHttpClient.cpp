/*
 * Runs HTTP requests through one curl multi handle. Get and Post both go through Start, which sets
 * up an easy handle, attaches it and files its Transfer under that handle; Poll drives the
 * transfers and passes ended ones to Finish. The caller shares the request object and watches it
 * for completion, and failures are reported there too, so Start returns a request even when
 * nothing could be started. Handles must leave the multi handle before they are cleaned up, an
 * order that Finish and the destructor both keep.
 */
#include "engine/platform/DesktopHttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace eng {

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    // curl's global setup must come before any handle is made, and several clients may be
    // constructed in one process.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string TooLargeText(std::size_t limit) {
    return "reply larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

// The curl side of one running request: the handle and the buffers curl reads from while it runs.
struct DesktopHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl does not copy the post data, so it must stay here unchanged until the transfer ends.
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t maxReplyBytes = 0;
    bool tooLarge = false;

    ~Transfer() {
        // The easy handle still refers to the header list, so it goes first.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        std::string& body = self->request->body_;
        // Counts what really arrives, which covers replies that announce no length. A reply of
        // exactly the limit passes; with a limit of 100, a body of 90 and 11 more bytes stops the
        // transfer.
        if (body.size() + bytes > self->maxReplyBytes) {
            self->tooLarge = true;
            return 0;  // makes curl abort the transfer
        }
        body.append(data, bytes);
        return bytes;
    }
};

DesktopHttpClient::DesktopHttpClient() : DesktopHttpClient(Limits{}) {}

DesktopHttpClient::DesktopHttpClient(Limits limits) : limits_(limits) {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
}

DesktopHttpClient::~DesktopHttpClient() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        // Ends the request for callers that still hold it, who would otherwise wait for a
        // completion that never comes.
        Fail(*transfer->request, "transfer abandoned");
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const HttpRequest> DesktopHttpClient::Get(const std::string& url) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url), nullptr);
}

std::shared_ptr<const HttpRequest> DesktopHttpClient::Post(const std::string& url, const HttpForm& form) {
    std::string body = form.Encode();
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Post, url), &body);
}

std::shared_ptr<const HttpRequest> DesktopHttpClient::Start(std::shared_ptr<HttpRequest> request,
                                                            const std::string* postBody) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxReplyBytes = limits_.maxReplyBytes;
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy) {
        Fail(*request, "HTTP client unavailable");
        return request;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which is unsuitable in programs with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.transferTimeout.count()));
    // Stops a reply early when its announced length is over the limit; Write handles the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (postBody) {
        transfer->postBody = *postBody;
        // An empty Expect header turns off the "100-continue" handshake, which could delay a
        // larger post while curl waits for the server's go-ahead.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        transfer->headers = curl_slist_append(
            transfer->headers, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postBody.size()));
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // The transfer was not filed, so its destructor frees the handle and headers on return.
        Fail(*request, "HTTP client could not start the transfer");
        return request;
    }
    // Only the owning pointer moves into the map; the Transfer keeps its address, so the pointers
    // given to curl stay valid.
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

bool DesktopHttpClient::CloseIdleConnections() {
    // Replacing the multi handle would pull it from under the transfers attached to it.
    if (!transfers_.empty()) return false;
    // The connection cache belongs to the multi handle; a fresh handle starts with none.
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = curl_multi_init();
    return true;
}

void DesktopHttpClient::Poll() {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        // Finish removes the handle, which invalidates the message, so both values are read out as
        // arguments first.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

void DesktopHttpClient::Finish(void* easy, int curlCode) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    // Taking ownership keeps the handle and error buffer alive until this method returns, after
    // the map entry has gone.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));

    HttpRequest& request = *transfer->request;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &request.statusCode_);
    auto code = static_cast<CURLcode>(curlCode);
    // Tested before the general error, because a stop by Write reaches here as a plain write
    // error. The partial body is dropped.
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        request.body_.clear();
        Fail(request, TooLargeText(transfer->maxReplyBytes));
    } else if (code != CURLE_OK) {
        // The buffer starts zeroed and stays empty if curl wrote no details; the generic text for
        // the code then stands in.
        std::string detail = transfer->errorBuffer;
        Fail(request, detail.empty() ? curl_easy_strerror(code) : detail);
    } else if (request.statusCode_ >= 300 && request.statusCode_ < 400) {
        Fail(request, "HTTP " + std::to_string(request.statusCode_) + " redirect not followed");
    } else if (request.statusCode_ >= 400) {
        // The body is kept, so the caller can still read what the server sent with the error
        // status.
        Fail(request, "HTTP " + std::to_string(request.statusCode_));
    } else {
        request.done_ = true;
    }
}

void DesktopHttpClient::Fail(HttpRequest& request, std::string error) {
    request.error_ = std::move(error);
    request.done_ = true;
}

}  // namespace eng
