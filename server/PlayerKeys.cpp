/*
 * Turns generate ids into keyed digests and moves a store over to them. The digest has no random
 * part, so the same id under the same secret gives the same text and can be looked up by equality;
 * under another secret the stored digests would no longer match.
 */
#include "server/PlayerKeys.h"

#include <sodium.h>

#include "server/Store.h"

namespace bwserver {

std::string PlayerKeys::Digest(std::string_view generateId) const {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, secret_.data(), secret_.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(generateId.data()),
                                  generateId.size());
    crypto_auth_hmacsha256_final(&state, mac);
    // 32 bytes give 64 hex digits plus the terminator, 65 in all; with the six-character prefix
    // the returned text is 70 long.
    char hex[2 * sizeof mac + 1];
    sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
    return std::string(DigestPrefix) + hex;
}

std::size_t PlayerKeys::MigrateStore(Store& store) const {
    std::size_t changed = 0;
    store.Transact([&](StoreSession& session) {
        // A store may run the work again after a conflict; count only the last run.
        changed = 0;
        // Converted rows carry the prefix and are not selected, so a second migration changes
        // nothing and returns 0.
        for (const auto& [userId, plain] : session.GenerateIdsWithoutPrefix(std::string(DigestPrefix))) {
            session.SetGenerateId(userId, Digest(plain));
            ++changed;
        }
    });
    return changed;
}

bool PlayerKeys::StoreHoldsDigests(Store& store) {
    bool holds = false;
    store.Transact(
        [&](StoreSession& session) { holds = session.AnyGenerateIdWithPrefix(std::string(DigestPrefix)); });
    return holds;
}

}  // namespace bwserver
