/*
 * Schedules reminders when the app pauses or quits and clears them on start and on return. Each
 * pass reads the save data afresh, so the delays fit the lives held at that moment.
 */
#include "screens/LocalNotificationController.h"

#include "engine/core/Application.h"
#include "save/SaveData.h"
#include "screens/LocalNotification.h"
#include "uikit/Localization.h"

void LocalNotificationController::Start() {
    LocalNotification::Initialize();
    LocalNotification::RemoveAll();
}

void LocalNotificationController::OnApplicationPause(bool paused) {
    if (paused) {
        SetNotification();
    } else {
        LocalNotification::RemoveAll();
    }
}

void LocalNotificationController::OnDestroy() {
    // Only a quit the player asked for; a run that is simply torn down schedules nothing.
    if (eng::Application::quitRequested()) SetNotification();
}

void LocalNotificationController::SetNotification() {
    if (!SaveData::Notice()) return;
    const std::string title = Localization::GetText("t119");
    const int lives = SaveData::GetLife();
    // Works out as the rest time plus one recovery time for each further missing life. If LifeMax
    // were 5, LifeRecoveryTime 1800, lives 3 and the rest time 600, the result would be 600 - 5400
    // + 7200 = 2400 seconds. Debug runs come here even with full lives and use 5 and 10 seconds.
    if (lives < SaveData::LifeMax || isDebug) {
        // The moment the last missing life is back.
        const int livesFull = SaveData::GetLifeRecoveryRestTime() - lives * SaveData::LifeRecoveryTime +
                              (SaveData::LifeMax - 1) * SaveData::LifeRecoveryTime;
        SetNotification(title, Localization::GetText("t120"), isDebug ? 5 : livesFull, 1);
        SetNotification(title, Localization::GetText("t121"), isDebug ? 10 : SaveData::NoticeReturnTime(),
                        ReturnBadgeAfterLives);
        return;
    }
    // With full lives this reminder stands alone, so its badge is 1.
    SetNotification(title, Localization::GetText("t121"), SaveData::NoticeReturnTime(), 1);
}

void LocalNotificationController::SetNotification(const std::string& title, const std::string& text,
                                                  int delayTime, int badgeNumber) {
    LocalNotification::SetNotification(title, text, delayTime, badgeNumber, "icon_0", "icon_1");
}
