#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "online/UrlQuery.h"

namespace Orrin {

// The install referrer of this installation: asked of the device once, kept in the preference store
// (the analytics hits read its parameters) and registered with the backend with the player's id.
class InstallReferrer {
  public:
    // Storage keys; their texts must never change between versions.
    static constexpr const char* IsRegisteredKey = "q7Rk2vTn9WbX4hLm8ZcP3sJd6FgY1aNe";
    static constexpr const char* ReferrerKey = "H5tWm2KxQ9rB7vLc3NpZ8dJf4YsG6aEu";
    static constexpr const char* ClickKey = "b3NxV8qLk5TzR2mWc9HdP7jF4sYg6AeU";
    static constexpr const char* BeginKey = "Z4pK9wMv2RtX7nBq5LcJ8hDf3GsY6aEr";
    static constexpr const char* QueryKey = "m8VbT3xQk6NwZ2rLc9PdH5jF7sYg4AeK";

    using ReferrerResult =
        std::function<void(const std::string& referrer, std::int64_t click, std::int64_t begin,
                           const std::optional<UrlQuery::Pairs>& query)>;

    // Starts the once-per-installation registration, unless one was started before or the device has
    // no network at all.
    static void Initialize(const std::string& generate_id);
    // Asks the device; the answer is stored, then handed to `result`.
    static void GetReferrer(ReferrerResult result);
    // Sends the referrer to the backend; nothing when there is no player id.
    static void Register(const std::string& generate_id, const std::string& referrer, std::int64_t click,
                         std::int64_t begin);

    static bool IsRegistered();
    static void SetIsRegistered(bool registered);
    static std::string Referrer();
    static std::int64_t Click();
    static std::int64_t Begin();
    // The stored referrer parameters; none when nothing is stored.
    static std::optional<UrlQuery::Pairs> Query();

    // Stores one answer of the device: "referrer,click,begin". False (with the reason logged) when it
    // is not of that form; nothing is stored then.
    static bool StoreAnswer(const std::string& message);
};

}  // namespace Orrin
