#include "server/PasswordHasher.h"

#include <sodium.h>

#include <cstring>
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
    dummyHash_ = UnmatchableHash();
}

// A hash text with this hasher's parameters, a random salt and a random digest: checking a password
// against it costs exactly what a real check costs and never succeeds, and making it costs nothing (a
// real hash here would hold up every start by a whole hash's time and memory).
std::string PasswordHasher::UnmatchableHash() const {
    unsigned char salt[crypto_pwhash_SALTBYTES];
    unsigned char digest[32];
    randombytes_buf(salt, sizeof salt);
    randombytes_buf(digest, sizeof digest);
    auto encode = [](const unsigned char* bytes, std::size_t size) {
        std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
        sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
        text.resize(std::strlen(text.c_str()));
        return text;
    };
    return "$argon2id$v=19$m=" + std::to_string(memLimit_ / 1024) + ",t=" + std::to_string(opsLimit_) +
           ",p=1$" + encode(salt, sizeof salt) + "$" + encode(digest, sizeof digest);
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
