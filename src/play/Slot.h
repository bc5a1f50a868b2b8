#pragma once

#include "board/SlotData.h"
#include "engine/core/Component.h"

// The scene object of one board cell, linked to that cell's record.
class Slot : public eng::Clonable<Slot> {
  public:
    SlotData* data = nullptr;

    Slot() = default;
    Slot(const Slot& other) : Clonable(other) {}
};
