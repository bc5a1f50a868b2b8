/*
 * Holds the process-wide current store in a slot that is filled with an in-memory store on first
 * use, so it is never null.
 */
#include "engine/data/Prefs.h"

#include "engine/data/MemoryPrefs.h"

namespace eng {

namespace {

std::shared_ptr<Prefs>& CurrentSlot() {
    static std::shared_ptr<Prefs> current = std::make_shared<MemoryPrefs>();
    return current;
}

}  // namespace

Prefs& Prefs::Current() {
    return *CurrentSlot();
}

std::shared_ptr<Prefs> Prefs::CurrentShared() {
    return CurrentSlot();
}

// References from Current() may dangle after this; CurrentShared() keeps the old store alive.
void Prefs::SetCurrent(std::shared_ptr<Prefs> prefs) {
    CurrentSlot() = prefs ? std::move(prefs) : std::make_shared<MemoryPrefs>();
}

}  // namespace eng
