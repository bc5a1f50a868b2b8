/*
 * Sends the local progress to the backend and, when the answer asks for it and the caller agreed,
 * overwrites the local progress with the answer's copy. Save gathers the values from SaveData and
 * posts them; the reply goes through ResultSave, which either reports success or hands over to
 * Restore. Restore writes the copy into SaveData, drops the kept board and posts a second request
 * as confirmation, so success is reported only after that second answer.
 */
#include "save/SaveManager.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Prefs.h"
#include "online/JsonController.h"
#include "online/Url.h"
#include "online/User.h"
#include "save/SaveData.h"
#include "save/StageSnapshot.h"

namespace {

std::string JoinLockIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += ",";
        text += std::to_string(id);
    }
    return text;
}

// The lock ids of a comma-separated list; pieces that are not decimal integers are left out, as the
// local list reads them.
std::vector<int> ParseLockIds(std::string_view text) {
    std::vector<int> ids;
    // "3,,x,12" gives 3 and 12. The end check also drops pieces such as "7a", where only the front
    // is a number.
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int id = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size()) ids.push_back(id);
        // Without this break the last piece would repeat forever, because npos + 1 wraps to 0 and
        // nothing would be removed.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return ids;
}

void Run(const eng::Action& action) {
    if (action) action();
}

}  // namespace

void SaveManager::Save(bool restore, eng::Action success, eng::Action failure) {
    // The callbacks are captured by value because the reply may outlive this call. The failure
    // callback is needed twice, for this request and for the confirmation that a restore sends.
    auto replied = [restore, success, failure](const SaveJson& json) {
        ResultSave(json, restore, success, failure);
    };
    // The list alternates field names and values, so entries are added or removed in pairs.
    Orrin::Json::JsonController<SaveJson>(
        Orrin::Url::Instance().Save("Save"), std::move(replied), failure,
        {"generate_id", Orrin::User::GenerateId().value_or(""), "diamond", SaveData::Diamond(), "stage",
         SaveData::GetLastClearStage(), "name", SaveData::Name(), "data", SaveData::ToServerData(), "star",
         SaveData::StarData(), "unlock_stage", JoinLockIds(SaveData::ReleaseStage())});
}

void SaveManager::ResultSave(const SaveJson& json, bool restore, eng::Action success, eng::Action failure) {
    // A restore request that the caller did not accept still counts as a successful backup and
    // leaves the local progress alone.
    if (json.restore == 1 && restore) {
        Restore(json, std::move(success), std::move(failure));
    } else {
        Run(success);
    }
}

void SaveManager::Restore(const SaveJson& json, eng::Action success, eng::Action failure) {
    SaveData::SetName(json.name);
    SaveData::Restore(json.data);
    SaveData::SetStarData(json.star);
    SaveData::SetReleaseStageList(ParseLockIds(json.unlock));
    // A board kept on this device belongs to the progress being replaced.
    StageSnapshot::Clear();
    auto confirmed = [success](const SaveJson&) {
        eng::Prefs::Current().Flush();
        Run(success);
    };
    Orrin::Json::JsonController<SaveJson>(Orrin::Url::Instance().Save("Restore"), std::move(confirmed),
                                          std::move(failure),
                                          {"generate_id", Orrin::User::GenerateId().value_or("")});
}
