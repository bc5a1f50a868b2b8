/*
 * Joins the five values of a report into a single info line, with the numbers in decimal, and
 * keeps no state between calls.
 */
#include "progress/HistoryManagerSeam.h"

#include "engine/core/Log.h"

void HistoryManagerSeam::InsertDiamond(const std::string& typeName, int typeId, int addNum, int restNum,
                                       int debug) {
    eng::Log::Info("InsertDiamond " + typeName + " type=" + std::to_string(typeId) +
                   " add=" + std::to_string(addNum) + " rest=" + std::to_string(restNum) +
                   " debug=" + std::to_string(debug));
}
