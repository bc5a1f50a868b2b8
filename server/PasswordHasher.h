#pragma once

#include <semaphore>
#include <string>

namespace bwserver {

// Hashes takeover passwords with argon2id and checks them in constant time. Each hash takes tens of
// megabytes, so only a few run at once; the others wait their turn.
class PasswordHasher {
  public:
    static constexpr int MaxConcurrentHashes = 4;

    enum class Cost { Interactive, Minimum };

    explicit PasswordHasher(Cost cost = Cost::Interactive);

    // The self-describing argon2id hash text (salt and parameters included).
    std::string Hash(const std::string& password) const;
    bool Verify(const std::string& hash, const std::string& password) const;
    // Spends the same work as a real check, for attempts on IDs that do not exist.
    void VerifyNothing(const std::string& password) const;

    // The stand-in hash VerifyNothing checks against.
    const std::string& DummyHash() const { return dummyHash_; }

  private:
    std::string UnmatchableHash() const;

    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::string dummyHash_;
    mutable std::counting_semaphore<MaxConcurrentHashes> slots_{MaxConcurrentHashes};
};

}  // namespace bwserver
