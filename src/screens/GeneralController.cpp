/*
 * Asks the server for its list of settings and hands each entry, by its id, to the class that
 * stores it. Apply sets the server clock on each reply, but takes the list only once in a run.
 */
#include "screens/GeneralController.h"

#include "engine/core/Log.h"
#include "engine/data/DateTime.h"
#include "online/General.h"
#include "progress/LoginBonusManager.h"
#include "save/SaveData.h"
#include "screens/ExitButtonSettings.h"
#include "screens/MarketInduction.h"
#include "screens/RateDialogSettings.h"

void GeneralController::Start() {
    // Apply is static and the callback captures nothing, so a late reply does not depend on this
    // component still existing.
    Orrin::General::GetGeneralList([](const Orrin::GeneralJson& json) { Apply(json); }, nullptr);
}

void GeneralController::Apply(const Orrin::GeneralJson& json) {
    LoginBonusManager::SetServerTime(eng::DateTime::Parse(json.serverDateTime));
    // An empty list leaves ShowFlg unset, so a later reply can still bring the settings.
    if (json.generalList.empty() || ShowFlg) return;
    ShowFlg = true;
    for (const Orrin::GeneralDto& entry : json.generalList) ApplyEntry(entry);
    eng::Log::Info("アプリ情報チェック");
}

void GeneralController::ApplyEntry(const Orrin::GeneralDto& entry) {
    switch (entry.id) {
        case 1:
            MarketInduction::DataSet(entry.string1, entry.string2, entry.string3, entry.int1, entry.int3,
                                     entry.int4);
            break;
        case 2:
            RateDialogSettings::generalDto() = entry;
            break;
        case 3:
            // Here string2 holds the links and string3 the English titles, matching Store's order.
            ExitButtonSettings::Store(entry.int1, entry.string1, entry.string2, entry.string3);
            break;
        case 4:
            SaveData::SetTimeOutSeconds(entry.int1);
            break;
        case 5:
            SaveData::SetStartVideoGiftUse(entry.int1);
            SaveData::SetStartVideoGiftCountMax(entry.int2);
            break;
        case 6:
            SaveData::SetNoticeReturnTime(entry.int2);
            break;
        case 7:
            SaveData::SetInterstitialStageNumber(entry.int1);
            break;
        default:
            break;
    }
}
