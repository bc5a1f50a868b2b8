#pragma once

#include <stdexcept>

#include "engine/platform/InstallReferrerSource.h"

namespace eng {

// A device with no install referrer and no network to register one over.
class NullInstallReferrerSource : public InstallReferrerSource {
  public:
    void GetReferrer(const std::string&, const std::string&) override {
        throw std::runtime_error("no install referrer on this platform");
    }
    bool HasNetwork() const override { return false; }
};

}  // namespace eng
