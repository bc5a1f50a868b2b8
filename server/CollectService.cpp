/*
 * Takes in analytics hits posted to /collect (one per body) and /batch (one per line), and answers
 * with the number stored. Check turns each payload into a HitRecord or throws, and Store writes
 * the whole list in one transaction, so a bad line in a batch keeps all of its hits out. Store
 * also deletes expired hits from time to time, with lastPrune_ shared between request threads to
 * decide whose turn it is. Install wraps both entry points in the same mapping from exceptions to
 * JSON replies.
 */
#include "server/CollectService.h"
#include "server/StoreUnavailable.h"

#include <httplib.h>

#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "server/FormFields.h"
#include "server/Reply.h"
#include "server/RequestError.h"
#include "server/Store.h"
#include "server/Utf8.h"

namespace bwserver {
namespace {

constexpr std::array<std::string_view, 8> HitTypes = {"pageview", "screenview", "event",     "transaction",
                                                      "item",     "social",     "exception", "timing"};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The game escapes some values once more before the form encoding; the dashboard wants them plain.
// A value that is not such an escape (or decodes to something other than UTF-8 text) stays as sent.
std::string Unescaped(const std::string& value) {
    // "a%20b" becomes "a b", since 2 * 16 + 0 is 32, a space. "50%" has no two digits after the
    // sign, so the whole value is returned as sent, not half decoded. A '+' is left alone.
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out.push_back(value[i]);
            continue;
        }
        if (i + 2 >= value.size() || HexValue(value[i + 1]) < 0 || HexValue(value[i + 2]) < 0) return value;
        out.push_back(static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2])));
        i += 2;
    }
    if (!Utf8::IsValid(out) || Utf8::HasControlCharacter(out)) return value;
    return out;
}

std::string Optional(const FormFields& form, std::string_view key) {
    return form.OptionalText(key, "", CollectService::MaxValueBytes);
}

void Answer(httplib::Response& response, const nlohmann::json& reply) {
    // A hit comes alone on its connection; closing it frees the request thread at once instead of
    // holding it for a keep-alive that the game's other requests may need.
    response.set_header("Connection", "close");
    response.set_content(Reply::Text(reply), "application/json; charset=utf-8");
}

}  // namespace

CollectService::CollectService(ServiceContext context, int retentionDays)
    : context_(std::move(context)), retentionDays_(retentionDays) {}

// The caller passes the time in, so all the hits of a batch carry the same one.
HitRecord CollectService::Check(std::string_view payload, std::int64_t now) {
    if (payload.size() > MaxHitBytes) throw RequestError("hit payload is larger than 8192 bytes");
    FormFields form = FormFields::Parse(payload);
    if (form.Text("v", 8) != "1") throw RequestError("unsupported protocol version");
    HitRecord hit;
    hit.hitType = form.Text("t", 16);
    bool known = false;
    // The match is exact and case-sensitive: "event" is accepted, "Event" is refused.
    for (std::string_view type : HitTypes) known = known || hit.hitType == type;
    if (!known) throw RequestError("unknown hit type");
    hit.trackingId = form.Text("tid", MaxTrackingIdChars);
    hit.clientId = Unescaped(form.Text("cid", MaxClientIdChars));
    if (hit.trackingId.empty() || hit.clientId.empty()) throw RequestError("tid and cid must not be empty");
    hit.appVersion = Optional(form, "av");
    hit.language = Unescaped(Optional(form, "ul"));
    hit.screenName = Unescaped(Optional(form, "cd"));
    hit.eventCategory = Unescaped(Optional(form, "ec"));
    hit.eventAction = Unescaped(Optional(form, "ea"));
    hit.eventLabel = Unescaped(Optional(form, "el"));
    // An absent "ev" leaves eventValue unset, which keeps it distinct from a value of 0.
    if (form.Has("ev")) hit.eventValue = form.Integer("ev", 0, INT64_MAX);
    // The results are dropped because HitRecord has no fields for these keys; their values are
    // kept only inside payload. The calls put them through the same size bound as the other
    // optional fields.
    for (std::string_view key : {"an", "aid", "sr", "qt", "cs", "cm", "cn", "ck", "cc"}) Optional(form, key);
    hit.payload = std::string(payload);
    hit.received = now;
    return hit;
}

std::size_t CollectService::Collect(std::string_view body) {
    std::vector<HitRecord> hits = {Check(body, context_.now())};
    Store(hits);
    return hits.size();
}

std::size_t CollectService::Batch(std::string_view body) {
    if (body.size() > MaxBatchBytes) throw RequestError("batch is larger than 16384 bytes");
    std::vector<HitRecord> hits;
    const std::int64_t now = context_.now();
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view line = body.substr(start, end - start);
        // Lines may end in CRLF or LF. "A\r\n\r\nB" gives the two hits A and B: the middle line is
        // empty once its '\r' is gone, and it does not count towards the limit.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            if (hits.size() == MaxBatchHits) throw RequestError("a batch holds at most 20 hits");
            hits.push_back(Check(line, now));
        }
        // For a last line without '\n', end is body.size(), so start moves past the end and the
        // loop stops.
        start = end + 1;
    }
    if (hits.empty()) throw RequestError("empty batch");
    Store(hits);
    return hits.size();
}

void CollectService::Store(const std::vector<HitRecord>& hits) {
    const std::int64_t now = context_.now();
    std::int64_t last = lastPrune_.load();
    // Several threads may find pruning due at once, but the exchange succeeds for only one of
    // those that read the same last value. It stands last so that lastPrune_ moves only when
    // pruning is switched on and due; a retention of 0 or less switches it off.
    const bool prune = retentionDays_ > 0 && now - last >= PruneIntervalSeconds &&
                       lastPrune_.compare_exchange_strong(last, now);
    context_.store.Transact([&](StoreSession& session) {
        AnalyticsSession& analytics = session.Analytics();
        for (const HitRecord& hit : hits) analytics.InsertHit(hit);
        // With 30 days kept, hits received more than 2,592,000 seconds before now go. Widening to
        // 64 bits first keeps the product from overflowing int, which it would from 24,856 days.
        if (prune) analytics.PruneHits(now - std::int64_t{retentionDays_} * 86400);
    });
}

void CollectService::Install(httplib::Server& server) {
    // Builds one handler for either member function. It captures this, so the service has to live
    // as long as the server may call it.
    auto route = [this](std::size_t (CollectService::*take)(std::string_view)) {
        return [this, take](const httplib::Request& request, httplib::Response& response) {
            try {
                nlohmann::json reply = Reply::Success(context_.now());
                reply["hits"] = (this->*take)(request.body);
                Answer(response, reply);
            } catch (const RequestError& error) {
                response.status = error.Status();
                Answer(response, Reply::Failure(error.what(), context_.now()));
            } catch (const StoreUnavailable& error) {
                eng::Log::Error(std::string("server: ") + request.path + " unavailable: " + error.what());
                response.status = 503;
                response.set_header("Retry-After", "1");
                Answer(response, Reply::Failure("the server is busy; try again shortly", context_.now()));
            } catch (const std::exception& error) {
                eng::Log::Error(std::string("server: ") + request.path + " failed: " + error.what());
                response.status = 500;
                Answer(response, Reply::Failure("internal server error", context_.now()));
            }
        };
    };
    server.Post("/collect", route(&CollectService::Collect));
    server.Post("/batch", route(&CollectService::Batch));
}

}  // namespace bwserver
