#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace bwserver {

class Store;

// The keyed digest (HMAC-SHA-256 under the server secret) that stands for a player's generate id in the
// database: players are looked up by it, so a copied database alone lets nobody act as a player.
class PlayerKeys {
  public:
    static constexpr std::size_t SecretSize = 32;
    using Secret = std::array<unsigned char, SecretSize>;
    // Marks a stored value as a digest; rows from before digests were kept have none.
    static constexpr std::string_view DigestPrefix = "hmac1$";

    explicit PlayerKeys(const Secret& secret) : secret_(secret) {}

    // The prefix followed by 64 lowercase hex digits.
    std::string Digest(std::string_view generateId) const;
    // Replaces every generate id still stored in the clear by its digest, in one transaction; returns
    // how many rows changed.
    std::size_t MigrateStore(Store& store) const;
    // True when the store already holds digests (made under some secret).
    static bool StoreHoldsDigests(Store& store);

  private:
    Secret secret_;
};

}  // namespace bwserver
