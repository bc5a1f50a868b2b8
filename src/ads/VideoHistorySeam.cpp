/*
 * Formats a watched video as its type name followed by its number.
 */
#include "ads/VideoHistorySeam.h"

#include "engine/core/Log.h"

void VideoHistorySeam::InsertVideo(const std::string& typeName, int typeId) {
    eng::Log::Info("HistoryManager.InsertVideo " + typeName + " " + std::to_string(typeId));
}
