#pragma once

#include <functional>

#include "engine/core/Callback.h"
#include "online/PresentReceiveJson.h"
#include "save/PresentClaimJournal.h"

// Receives presents exactly once. The claim is journalled in the save under a fresh claim id before the
// server is asked; the contents the server says the claim took are granted from the journal; a claim
// whose reply never came is sent again with the same id (the server then answers as before and takes
// nothing more), by the next claim or on the next start.
class PresentClaims {
  public:
    using Done = std::function<void(const Orrin::PresentReceiveJson&)>;

    // Claims the present; `done` runs with the server's answer once its contents are granted, `failed` when
    // no answer came (the claim stays journalled).
    static void Claim(const PresentClaimJournal::Present& present, Done done, eng::Action failed);
    // Finishes the journalled claim, if any, then runs `finished` (also when it is still unanswered).
    static void Resume(eng::Action finished);

  private:
    static void Send(const PresentClaimJournal::Claim& claim, Done done, eng::Action failed);
    static void Answered(const std::string& claimId, const Orrin::PresentReceiveJson& reply);
    static void Grant(PresentClaimJournal::Claim claim);
};
