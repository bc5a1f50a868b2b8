/*
 * Calls the finish callback before ShowInterstitial returns; an empty callback is skipped.
 */
#include "progress/InterstitialSeam.h"

#include "engine/core/Log.h"

void InterstitialSeam::LoadInterstitial() {}

void InterstitialSeam::ShowInterstitial(const eng::Action& finish) {
    eng::Log::Info("ShowInterstitial: no ad, finished");
    if (finish) finish();
}
