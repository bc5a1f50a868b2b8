#pragma once

#include <nlohmann/json.hpp>

#include "server/ServiceContext.h"

namespace bwserver {

class FormFields;

// "/Present/": the presents an operator granted, waiting or received; each is received at most once.
class PresentService {
  public:
    static constexpr std::size_t MaxIdsPerRequest = 100;
    // Sent as `end` for a present that never expires.
    static constexpr const char* NoEnd = "9999-12-31 23:59:59";

    explicit PresentService(ServiceContext context) : context_(std::move(context)) {}

    nlohmann::json LoadPresentList(const FormFields& form);
    nlohmann::json LoadPresentHistoryList(const FormFields& form);
    static constexpr std::size_t MaxClaimIdLength = 64;

    // Replies with `received`, the ids that this request took (ids already taken or not open are left out).
    // With a `claimId` the claim is idempotent: a repeat of the same claim by the same player gets the
    // first answer again and takes nothing more, so a claim whose reply was lost can be sent again safely.
    nlohmann::json GetPresent(const FormFields& form);

  private:
    ServiceContext context_;
};

}  // namespace bwserver
