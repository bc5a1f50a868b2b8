#include "play/Slot.h"
