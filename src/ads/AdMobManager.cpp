/*
 * Hands the app's identifier to the ads SDK when the component starts, and logs it.
 */
#include "ads/AdMobManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Ad {

void AdMobManager::Start() {
    eng::Services().ads->Initialize(_appId.Id());
    eng::Log::Info("AdMobManager : SDK初期化 " + _appId.Id());
}

}  // namespace Orrin::Ad
