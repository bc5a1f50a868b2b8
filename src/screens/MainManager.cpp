/*
 * Keeps the app object alive across scenes and passes a login's result on to the services that
 * need it. Awake publishes the instance and completes the object's components. SuccessLoginUser
 * uses no instance, so it works from the reply and the shared User alone.
 */
#include "screens/MainManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/PlatformServices.h"
#include "online/ContinuousMeasurement.h"
#include "online/InstallReferrer.h"
#include "save/BackgroundBackup.h"
#include "save/SaveData.h"
#include "screens/LocalNotificationController.h"

namespace {

eng::Ref<MainManager>& Current() {
    static eng::Ref<MainManager> current;
    return current;
}

}  // namespace

MainManager* MainManager::Instance() {
    return Current().Get();
}

Orrin::User& MainManager::User() {
    static Orrin::User user;
    return user;
}

void MainManager::SuccessLoginUser(const Orrin::UserDto& userDto) {
    // A std::exception from the referrer is logged and goes no further, so the analytics start and
    // the stored ids below don't depend on it.
    try {
        Orrin::InstallReferrer::Initialize(userDto.generateId);
    } catch (const std::exception& error) {
        eng::Log::Warning(std::string("InstallReferrer: ") + error.what());
    }
    eng::Services().analytics->StartWithUser(userDto.generateId);
    // Writing the id back flushes the store, so a fresh register is on disk before anything else.
    Orrin::User::SetGenerateId(Orrin::User::GenerateId().value_or(""));
    SaveData::SetPublicId(userDto.publicId);
    ContinuousMeasurement(8, 24, "Login_8_24", std::nullopt).Measure();
}

void MainManager::Awake() {
    Current() = this;
    // Applied to the root, because this object may sit deeper in a tree that has to survive as a
    // whole.
    eng::Object::DontDestroyOnLoad(object()->root());
    // A component already on the object is kept, so backups and reminders don't run twice.
    if (!object()->GetComponent<BackgroundBackup>()) object()->AddComponent<BackgroundBackup>();
    if (!object()->GetComponent<LocalNotificationController>())
        object()->AddComponent<LocalNotificationController>();
}
