#include "server/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace bwserver {
namespace {

// Holds one of the hasher's slots for the length of a hash.
class Slot {
  public:
    explicit Slot(std::counting_semaphore<PasswordHasher::MaxConcurrentHashes>& slots) : slots_(slots) {
        slots_.acquire();
    }
    ~Slot() { slots_.release(); }

  private:
    std::counting_semaphore<PasswordHasher::MaxConcurrentHashes>& slots_;
};

}  // namespace

PasswordHasher::PasswordHasher(Cost cost) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    if (cost == Cost::Interactive) {
        opsLimit_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        memLimit_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    } else {
        opsLimit_ = crypto_pwhash_OPSLIMIT_MIN;
        memLimit_ = crypto_pwhash_MEMLIMIT_MIN;
    }
    dummyHash_ = Hash("not a password");
}

std::string PasswordHasher::Hash(const std::string& password) const {
    Slot slot(slots_);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return hash;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) const {
    Slot slot(slots_);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(const std::string& password) const {
    Verify(dummyHash_, password);
}

}  // namespace bwserver
