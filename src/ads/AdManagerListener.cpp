/*
 * Polls the ad list's status and runs the matching action, again in every frame the status lasts
 * unless _loadedDestroy ends it after the first report.
 */
#include "ads/AdManagerListener.h"

#include "ads/AdManager.h"
#include "engine/core/Object.h"

namespace Orrin::Ad {

void AdManagerListener::Update() {
    switch (AdManager::GetAdStatus()) {
        case AdStatus::FailedToLoad:
        case AdStatus::Loaded: {
            const eng::Action& action =
                AdManager::GetAdStatus() == AdStatus::Loaded ? _loaded : _failedToLoad;
            if (action) action();
            if (_loadedDestroy) {
                SetEnabled(false);
                eng::Object::Destroy(this);
            }
            break;
        }
        // LoadList never sets this state; it comes only through AdManager::SetAdStatus.
        case AdStatus::Show:
            if (_show) _show();
            break;
        default:
            break;
    }
}

}  // namespace Orrin::Ad
