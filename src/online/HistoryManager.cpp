/*
 * Turns each kind of history event into a flat list of alternating field names and values and
 * passes it to one shared Send, which picks the service and reads the reply as a plain JsonBase.
 * The stage, diamond and video reports look up the stored generate id and the app version at the
 * moment of the call. The error report takes its user id from the caller instead.
 */
#include "online/HistoryManager.h"

#include <algorithm>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"
#include "online/JsonController.h"
#include "online/Url.h"
#include "online/User.h"

namespace {

using Orrin::Json::JsonBase;
using Orrin::Json::JsonController;
using Orrin::Json::JsonParameters;

// Takes the list and actions by value so that they can be moved on into the request.
void Send(const char* service, JsonParameters parameters, HistoryManager::SuccessAction success,
          eng::Action failure) {
    JsonController<JsonBase>(Orrin::Url::Instance().History(service), std::move(success), std::move(failure),
                             std::move(parameters));
}

// Without a stored id the report still goes out, with an empty generate_id.
std::string StoredGenerateId() {
    return Orrin::User::GenerateId().value_or("");
}

}  // namespace

// Replaces the first {0} and no other, so use_item_{0} with 2 gives use_item_2; a pattern without
// the mark comes back unchanged.
std::string HistoryManager::Numbered(const char* pattern, int number) {
    std::string text = pattern;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

void HistoryManager::InsertStage(int stage_id, int result, int remain_time, int clear_time, int delete_block,
                                 int old_star, int get_star, int all_star, int use_item_1, int use_item_2,
                                 int use_item_3, int use_continue_1, int use_continue_2, int use_continue_3,
                                 int debug, SuccessAction success, eng::Action failure) {
    // Each name must be followed directly by its value, since a missing element would shift every
    // pair after it.
    JsonParameters parameters = {
        Post::GenerateId, StoredGenerateId(), Post::StageId,   stage_id,   Post::Result,      result,
        Post::RemainTime, remain_time,        Post::ClearTime, clear_time, Post::DeleteBlock, delete_block,
        Post::OldStar,    old_star,           Post::GetStar,   get_star,   Post::AllStar,     all_star};
    const int items[] = {use_item_1, use_item_2, use_item_3};
    // Field numbers start at 1 while the array starts at 0, so items[0] goes out as use_item_1.
    for (int i = 0; i < 3; ++i) {
        parameters.emplace_back(Numbered(Post::UseItem, i + 1));
        parameters.emplace_back(items[i]);
    }
    const int continues[] = {use_continue_1, use_continue_2, use_continue_3};
    for (int i = 0; i < 3; ++i) {
        parameters.emplace_back(Numbered(Post::UseContinue, i + 1));
        parameters.emplace_back(continues[i]);
    }
    // Version is the puzzle data's version, a constant; AppVer is the running app's own.
    parameters.insert(parameters.end(), {Post::Debug, debug, Post::Version, Post::PuzzleVerCode, Post::AppVer,
                                         eng::Services().device->AppVersion()});
    Send("InsertStage", std::move(parameters), std::move(success), std::move(failure));
}

void HistoryManager::InsertDiamond(const std::string& type_name, int type_id, int add_num, int rest_num,
                                   int debug, SuccessAction success, eng::Action failure) {
    // The balance is clamped, so -3 is sent as 0, while add_num keeps its sign.
    Send("InsertDiamond",
         {Post::GenerateId, StoredGenerateId(), Post::TypeName, type_name, Post::TypeId, type_id,
          Post::AddNum, add_num, Post::RestNum, std::max(0, rest_num), Post::Debug, debug, Post::AppVer,
          eng::Services().device->AppVersion()},
         std::move(success), std::move(failure));
}

void HistoryManager::InsertVideo(const std::string& type_name, int type_id, int debug, SuccessAction success,
                                 eng::Action failure) {
    Send("InsertVideo",
         {Post::GenerateId, StoredGenerateId(), Post::TypeName, type_name, Post::TypeId, type_id, Post::Debug,
          debug, Post::AppVer, eng::Services().device->AppVersion()},
         std::move(success), std::move(failure));
}

void HistoryManager::InsertError(int spot, const std::string& userId, const std::string& error,
                                 SuccessAction success, eng::Action failure) {
    // No debug flag or app version goes with this report.
    Send("InsertError", {Post::Spot, spot, Post::UserId, userId, Post::Error, error}, std::move(success),
         std::move(failure));
}
