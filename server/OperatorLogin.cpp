#include "server/OperatorLogin.h"

#include <stdexcept>

#include "server/IdGenerator.h"
#include "server/PasswordHasher.h"
#include "server/Store.h"
#include "server/TakeoverBackoff.h"

namespace bwserver {

OperatorLogin::OperatorLogin(ServiceContext context) : context_(std::move(context)) {}

std::optional<std::string> OperatorLogin::SignIn(const std::string& password) {
    std::optional<std::string> hash;
    context_.store.Transact(
        [&](StoreSession& session) { hash = session.Analytics().OperatorPasswordHash(); });
    // The hash is checked before the lock is looked at, so a locked attempt costs the same time.
    const bool right =
        hash ? context_.hasher.Verify(*hash, password) : (context_.hasher.VerifyNothing(password), false);
    std::lock_guard lock(mutex_);
    const std::int64_t now = context_.now();
    if (TakeoverBackoff::IsLocked(backoff_, now) || !right) {
        if (!right) TakeoverBackoff::RecordFailure(backoff_, now);
        return std::nullopt;
    }
    TakeoverBackoff::RecordSuccess(backoff_);
    for (auto it = sessions_.begin(); it != sessions_.end();)
        it = it->second <= now ? sessions_.erase(it) : ++it;
    std::string token = IdGenerator::GenerateId() + IdGenerator::GenerateId();
    sessions_[token] = now + SessionSeconds;
    return token;
}

bool OperatorLogin::IsSignedIn(const std::string& token) {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(token);
    return found != sessions_.end() && found->second > context_.now();
}

void OperatorLogin::SignOut(const std::string& token) {
    std::lock_guard lock(mutex_);
    sessions_.erase(token);
}

void OperatorLogin::SetPassword(Store& store, const PasswordHasher& hasher, const std::string& password) {
    if (password.size() < 8) throw std::invalid_argument("the operator password needs at least 8 characters");
    std::string hash = hasher.Hash(password);
    store.Transact([&](StoreSession& session) { session.Analytics().PutOperatorPasswordHash(hash); });
}

}  // namespace bwserver
