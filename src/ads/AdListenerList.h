#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ads/IAdEvent.h"

namespace Orrin::Ad {

// Listeners of ad callbacks. Components among them are held weakly and dropped once destroyed.
class AdListenerList {
  public:
    void Add(IAdEvent* listener);
    void Append(const std::vector<IAdEvent*>& listeners);
    bool Empty() const { return entries_.empty(); }
    // Calls every live listener from the last to the first; one that throws does not stop the others.
    void Execute(const std::function<void(IAdEvent&)>& action);

  private:
    struct Entry {
        IAdEvent* listener;
        std::weak_ptr<void> life;
        bool tracked;
    };
    std::vector<Entry> entries_;
};

}  // namespace Orrin::Ad
