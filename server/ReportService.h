#pragma once

#include <nlohmann/json.hpp>

#include "server/ServiceContext.h"

namespace bwserver {

class FormFields;

// The reports the game sends and forgets: play and economy history, install referrers, feedback and
// advertising identifiers.
class ReportService {
  public:
    static constexpr std::size_t MaxCommentLength = 2000;

    explicit ReportService(ServiceContext context) : context_(std::move(context)) {}

    nlohmann::json InsertStage(const FormFields& form);
    nlohmann::json InsertDiamond(const FormFields& form);
    nlohmann::json InsertVideo(const FormFields& form);
    nlohmann::json InsertError(const FormFields& form);
    nlohmann::json RegisterReferrer(const FormFields& form);
    nlohmann::json SendFeedback(const FormFields& form);
    nlohmann::json InsertAdvertisingId(const FormFields& form);

  private:
    ServiceContext context_;
};

}  // namespace bwserver
