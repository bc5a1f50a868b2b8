/*
 * Translates between cell types and the characters of the stage text, and tells which types may
 * mark a tile's top-left cell. The two switches mirror each other, so a new type needs a case in
 * both.
 */
#include "board/SlotData.h"

SlotData::SlotData(SlotType slotType, int dan, int z, int x) : dan(dan), z(z), x(x), _slotType(slotType) {}

bool SlotData::IsPiece(SlotType slotType) {
    for (SlotType type : pieceSlotTypeList) {
        if (type == slotType) return true;
    }
    return false;
}

SlotData::SlotType SlotData::TypeFromChar(char c) {
    switch (c) {
        case 'A':
            return SlotType::Main;
        case '1':
            return SlotType::Sub1;
        case '2':
            return SlotType::Sub2;
        case '3':
            return SlotType::Sub3;
        case 'B':
            return SlotType::Gim1;
        case 'C':
            return SlotType::Gim2;
        case 'D':
            return SlotType::Gim3;
        // '0' has no case of its own and lands here too.
        default:
            return SlotType::None;
    }
}

char SlotData::CharFromType(SlotType type) {
    switch (type) {
        case SlotType::Main:
            return 'A';
        case SlotType::Sub1:
            return '1';
        case SlotType::Sub2:
            return '2';
        case SlotType::Sub3:
            return '3';
        case SlotType::Gim1:
            return 'B';
        case SlotType::Gim2:
            return 'C';
        case SlotType::Gim3:
            return 'D';
        case SlotType::None:
            break;
    }
    // Reached for None, so an unknown character such as 'x', read as None, is written back as '0'.
    return '0';
}
