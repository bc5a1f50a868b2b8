/*
 * Answers each video request with a log line and drops the reward action.
 */
#include "progress/AdVideoSeam.h"

#include "engine/core/Log.h"

void AdVideoSeam::ShowAd(const eng::Action&, const std::string& videoType) {
    eng::Log::Info("AdVideo.ShowAd " + videoType + ": no video, nothing granted");
}
