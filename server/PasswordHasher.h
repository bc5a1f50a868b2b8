#pragma once

#include <string>

namespace bwserver {

// Hashes takeover passwords with argon2id and checks them in constant time.
class PasswordHasher {
  public:
    enum class Cost { Interactive, Minimum };

    explicit PasswordHasher(Cost cost = Cost::Interactive);

    // The self-describing argon2id hash text (salt and parameters included).
    std::string Hash(const std::string& password) const;
    bool Verify(const std::string& hash, const std::string& password) const;
    // Spends the same work as a real check, for attempts on IDs that do not exist.
    void VerifyNothing(const std::string& password) const;

  private:
    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::string dummyHash_;
};

}  // namespace bwserver
