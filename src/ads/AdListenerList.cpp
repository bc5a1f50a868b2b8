/*
 * Keeps ad listeners in the order they were added and calls them newest first, telling components,
 * whose life token can expire, from plain listeners, which stay for as long as the list does.
 */
#include "ads/AdListenerList.h"

#include "engine/core/Component.h"

namespace Orrin::Ad {

void AdListenerList::Add(IAdEvent* listener) {
    if (!listener) return;
    if (auto* component = dynamic_cast<eng::Component*>(listener)) {
        entries_.push_back({listener, component->LifeToken(), true});
    } else {
        // Without a life token nothing drops this entry, so the listener must outlive the list.
        entries_.push_back({listener, {}, false});
    }
}

void AdListenerList::Append(const std::vector<IAdEvent*>& listeners) {
    for (IAdEvent* listener : listeners) Add(listener);
}

void AdListenerList::Execute(const std::function<void(IAdEvent&)>& action) {
    std::erase_if(entries_, [](const Entry& entry) { return entry.tracked && entry.life.expired(); });
    // A listener may change this list while it is called; walk a copy.
    const std::vector<Entry> snapshot = entries_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // Checked again, as a listener called earlier in this walk may have destroyed this one.
        if (it->tracked && it->life.expired()) continue;
        try {
            action(*it->listener);
        } catch (...) {
        }
    }
}

}  // namespace Orrin::Ad
