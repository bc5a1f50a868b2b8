#include "board/play/Slot.h"
