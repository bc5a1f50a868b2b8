#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one present claim in flight, written to the save before the server is asked, so that a claim whose
// reply never came is finished on a later start and its contents are granted exactly once. Each write is
// a single preference key, so the journal is always either the old entry or the new one.
class PresentClaimJournal {
  public:
    struct Present {
        int id = 0;
        int itemId = 0;
        int count = 0;
    };
    // A holding as it was before the grant and as it is to be after it.
    struct Change {
        int before = 0;
        int after = 0;
    };
    enum class Stage { Sent, Granting };
    struct Claim {
        std::string claimId;
        Stage stage = Stage::Sent;
        std::vector<Present> presents;
        // Granting: the ids the server said this claim took, and the holdings to set (diamonds, shuffles,
        // hints, stops in this order).
        std::vector<int> received;
        std::vector<Change> holdings;
    };

    static std::optional<Claim> Load();
    static void Store(const Claim& claim);
    static void Clear();
    // 32 random hex digits.
    static std::string NewClaimId();

    static std::string Encode(const Claim& claim);
    // Empty for text that is not a journal entry (it is then dropped rather than acted on).
    static std::optional<Claim> Decode(std::string_view text);
};
