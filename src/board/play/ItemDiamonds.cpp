/*
 * Checks the balance in SaveData, runs the purchase's effect and books the price as a negative
 * change.
 */
#include "board/play/ItemDiamonds.h"

#include <string>

#include "engine/core/Log.h"
#include "progress/SaveData.h"

void ItemDiamonds::Open(int needNum, eng::Action okAction, AddType addType) {
    if (needNum == 0) return;
    if (SaveData::Diamond() < needNum) {
        eng::Log::Info("ダイヤが足りません: " + std::to_string(needNum));
        return;
    }
    if (okAction) okAction();
    AddDiamond(-needNum, addType);
}

void ItemDiamonds::AddDiamond(int addNum, AddType addType) {
    // Summed in 64 bits so the addition cannot overflow int; holding 3 and adding -5 gives -2,
    // stored as 0.
    const long long sum = static_cast<long long>(SaveData::Diamond()) + addNum;
    SaveData::SetDiamond(sum < 0 ? 0 : static_cast<int>(sum));
    eng::Log::Info("ダイヤ " + std::to_string(addNum) + " (" + std::to_string(static_cast<int>(addType)) +
                   ")");
}
