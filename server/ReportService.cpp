/*
 * Turns report forms into records and inserts them. Most handlers keep one order: get the player
 * key, read the form fields into a record, then call Transact, where Players::Require gives the
 * user id and the clock gives the insertion time. Reading the form first means that a field that
 * is refused stops the request before a transaction starts. InsertError and InsertAdvertisingId
 * look up no player. SendFeedback answers with a result of 0, the others with an empty object.
 */
#include "server/ReportService.h"

#include "server/FormFields.h"
#include "server/Players.h"
#include "server/RequestError.h"
#include "server/Store.h"

namespace bwserver {
namespace {

// Shorthand for the fields read as int; add_num, rest_num, click and begin call Integer directly
// and skip the cast.
int Int(const FormFields& form, const std::string& field) {
    return static_cast<int>(form.Integer(field));
}

}  // namespace

nlohmann::json ReportService::InsertStage(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    StageHistoryRecord record;
    record.stageId = Int(form, "stage_id");
    record.result = Int(form, "result");
    record.remainTime = Int(form, "remain_time");
    record.clearTime = Int(form, "clear_time");
    record.deleteBlock = Int(form, "delete_block");
    record.oldStar = Int(form, "old_star");
    record.getStar = Int(form, "get_star");
    record.allStar = Int(form, "all_star");
    // The form counts from 1 and the arrays from 0: use_item_1 goes to useItem[0] and use_item_3
    // to useItem[2].
    for (int i = 0; i < 3; ++i) {
        record.useItem[i] = Int(form, "use_item_" + std::to_string(i + 1));
        record.useContinue[i] = Int(form, "use_continue_" + std::to_string(i + 1));
    }
    record.debug = Int(form, "debug");
    record.version = Int(form, "version");
    record.appVer = form.Text("app_ver", 32);
    context_.store.Transact([&](StoreSession& session) {
        // The lambda captures record by reference, so the id and time set here complete the record
        // filled above. If the lookup throws, the insert is not reached.
        record.userId = Players::Require(session, playerKey).id;
        record.inserted = context_.now();
        session.InsertStageHistory(record);
    });
    return nlohmann::json::object();
}

nlohmann::json ReportService::InsertDiamond(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    EconomyHistoryRecord record;
    record.typeName = form.Text("type_name", 64);
    record.typeId = Int(form, "type_id");
    record.addNum = form.Integer("add_num");
    record.restNum = form.Integer("rest_num");
    record.debug = Int(form, "debug");
    record.appVer = form.Text("app_ver", 32);
    context_.store.Transact([&](StoreSession& session) {
        record.userId = Players::Require(session, playerKey).id;
        record.inserted = context_.now();
        session.InsertDiamondHistory(record);
    });
    return nlohmann::json::object();
}

nlohmann::json ReportService::InsertVideo(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    // The record type is shared with InsertDiamond, but a video report reads no add_num or
    // rest_num, so those two members stay as the record was created.
    EconomyHistoryRecord record;
    record.typeName = form.Text("type_name", 64);
    record.typeId = Int(form, "type_id");
    record.debug = Int(form, "debug");
    record.appVer = form.Text("app_ver", 32);
    context_.store.Transact([&](StoreSession& session) {
        record.userId = Players::Require(session, playerKey).id;
        record.inserted = context_.now();
        session.InsertVideoHistory(record);
    });
    return nlohmann::json::object();
}

nlohmann::json ReportService::InsertError(const FormFields& form) {
    ErrorReportRecord record;
    record.spot = Int(form, "spot");
    // This is the text the form sent, not the id of a user row as in the other records. It is not
    // matched against a player, so an error can be reported even when the player is unknown to the
    // store.
    record.userId = form.Text("userId", Players::MaxGenerateIdLength);
    record.error = form.Text("error", MaxCommentLength, true);
    context_.store.Transact([&](StoreSession& session) {
        record.inserted = context_.now();
        session.InsertErrorReport(record);
    });
    return nlohmann::json::object();
}

nlohmann::json ReportService::RegisterReferrer(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    ReferrerRecord record;
    record.referrer = form.Text("referrer", 1024);
    // The bounds span all of 64 bits, so no value that fits is turned away for its size, negative
    // ones included.
    record.click = form.Integer("click", INT64_MIN, INT64_MAX);
    record.begin = form.Integer("begin", INT64_MIN, INT64_MAX);
    context_.store.Transact([&](StoreSession& session) {
        UserRecord user = Players::Require(session, playerKey);
        record.userId = user.id;
        record.inserted = context_.now();
        session.InsertReferrer(record);
        // Each report inserts its own referrer row, but the user row changes only while
        // referrerType is 0 and the referrer is not empty. After it becomes 1, later reports leave
        // the user alone.
        if (!record.referrer.empty() && user.referrerType == 0) {
            user.referrerType = 1;
            session.UpdateUser(user);
        }
    });
    return nlohmann::json::object();
}

nlohmann::json ReportService::SendFeedback(const FormFields& form) {
    std::string playerKey = Players::KeyField(form, "generate_id", context_.keys);
    FeedbackRecord record;
    record.type = Int(form, "type");
    record.comment = form.Text("comment", MaxCommentLength, true);
    record.appVer = form.Text("app_ver", 32);
    // Refused before Transact, so empty feedback never reaches the store.
    if (record.comment.empty()) throw RequestError("empty field comment");
    context_.store.Transact([&](StoreSession& session) {
        record.userId = Players::Require(session, playerKey).id;
        record.inserted = context_.now();
        session.InsertFeedback(record);
    });
    return {{"result", 0}};
}

nlohmann::json ReportService::InsertAdvertisingId(const FormFields& form) {
    std::string advertisingId = form.Text("advertisingId", 64);
    if (advertisingId.empty()) throw RequestError("empty field advertisingId");
    // Only the identifier and the time are passed on; nothing here ties them to a player.
    context_.store.Transact(
        [&](StoreSession& session) { session.InsertAdvertisingId(advertisingId, context_.now()); });
    return nlohmann::json::object();
}

}  // namespace bwserver
