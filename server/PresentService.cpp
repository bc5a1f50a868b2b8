/*
 * Lists a player's waiting or received presents and lets the player take some of them by id. Each
 * handler checks the form first and then opens one Transact call, in which it looks the player up
 * and uses the account id from that row. GetPresent stores what a named claim took as
 * comma-separated text, which ReceivedList turns back into the same JSON array when the claim is
 * repeated.
 */
#include "server/PresentService.h"

#include <cctype>
#include <charconv>

#include "server/DateTimeText.h"
#include "server/FormFields.h"
#include "server/Players.h"
#include "server/RequestError.h"
#include "server/Store.h"

namespace bwserver {
namespace {

// `start` is when the present was given; on the history list it is when it was received.
nlohmann::json PresentDto(const PresentRecord& present, bool history) {
    return {{"id", present.id},
            {"itemId", present.itemId},
            {"count", present.count},
            {"title", present.title},
            {"description", present.description},
            {"start", DateTimeText::Format(history ? present.received : present.start)},
            {"end", present.end ? DateTimeText::Format(*present.end) : std::string(PresentService::NoEnd)}};
}

nlohmann::json PresentList(const std::vector<PresentRecord>& presents, bool history) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& present : presents) list.push_back(PresentDto(present, history));
    // The nested braces make an object with one member, so an empty list still replies with
    // presentList as an empty array.
    return {{"presentList", list}};
}

std::int64_t PresentId(const std::string& text) {
    std::int64_t id = 0;
    // The whole text has to be consumed: "12" passes, while "12a" stops before its end. Signs do
    // not help, since "+5" does not parse and "-5" is not positive, and a number too big for 64
    // bits sets error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id <= 0) {
        throw RequestError("field presentId is not a present id");
    }
    return id;
}

// A claim id chosen by the game: letters, digits and '-' only.
std::string ClaimId(const FormFields& form) {
    std::string id = form.OptionalText("claimId", "", PresentService::MaxClaimIdLength);
    for (char c : id) {
        // The cast matters because isalnum is undefined for a negative char, which a byte above
        // 127 can be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') {
            throw RequestError("field claimId is not a claim id");
        }
    }
    return id;
}

std::string IdList(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (std::int64_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// Reverses IdList. For "7,12" the first pass adds 7 and moves to index 2, the second finds no
// comma and adds 12. Empty text gives an empty array.
nlohmann::json ReceivedList(const std::string& text) {
    nlohmann::json list = nlohmann::json::array();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        list.push_back(std::stoll(text.substr(at, comma - at)));
        at = comma + 1;
    }
    return list;
}

}  // namespace

nlohmann::json PresentService::LoadPresentList(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generateId", context_.keys);
    std::vector<PresentRecord> presents;
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        presents = session.OpenPresents(user.accountId, context_.now());
    });
    return PresentList(presents, false);
}

nlohmann::json PresentService::LoadPresentHistoryList(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generateId", context_.keys);
    std::vector<PresentRecord> presents;
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        presents = session.ReceivedPresents(user.accountId);
    });
    return PresentList(presents, true);
}

nlohmann::json PresentService::GetPresent(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generateId", context_.keys);
    std::vector<std::string> texts = form.All("presentId");
    if (texts.empty()) throw RequestError("missing field presentId");
    // The number of ids is bounded before any is parsed or looked up in the store.
    if (texts.size() > MaxIdsPerRequest) throw RequestError("too many present ids");
    std::vector<std::int64_t> ids;
    for (const auto& text : texts) ids.push_back(PresentId(text));
    std::string claimId = ClaimId(form);
    nlohmann::json received = nlohmann::json::array();
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        if (!claimId.empty()) {
            // This lookup has to come before any present is taken. A claim that took nothing was
            // stored too, with empty text, so repeating it answers an empty list even if a present
            // has opened since.
            if (auto earlier = session.FindPresentClaim(user.id, claimId)) {
                received = ReceivedList(earlier->received);
                // Leaves only the lambda; the reply is still built below from received.
                return;
            }
        }
        std::int64_t now = context_.now();
        std::vector<std::int64_t> took;
        for (std::int64_t id : ids) {
            if (session.ReceivePresent(id, user.accountId, now)) took.push_back(id);
        }
        received = took;
        if (claimId.empty()) return;
        PresentClaimRecord claim;
        claim.userId = user.id;
        claim.claimId = claimId;
        claim.requested = IdList(ids);
        claim.received = IdList(took);
        claim.inserted = now;
        // Recorded in the same Transact call as the presents it took, so that the claim and its
        // effect belong to one unit of work.
        session.InsertPresentClaim(claim);
    });
    return {{"received", received}};
}

}  // namespace bwserver
