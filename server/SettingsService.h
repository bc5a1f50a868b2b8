#pragma once

#include <nlohmann/json.hpp>

#include "server/ServiceContext.h"

namespace bwserver {

class FormFields;

// Hands out the operator's entries: app settings, incentive prompts and the ad list.
class SettingsService {
  public:
    explicit SettingsService(ServiceContext context) : context_(std::move(context)) {}

    // Active settings whose date window (when given) holds the server's present time.
    nlohmann::json GetGeneralList(const FormFields& form);
    // Active prompts; the app applies their language, date and repeat rules itself.
    nlohmann::json GetIncentiveList(const FormFields& form);
    // Every ad entry in id order (the app draws them in list order and filters them itself).
    nlohmann::json GetAdList(const FormFields& form);

  private:
    nlohmann::json List(const std::string& kind, bool activeOnly, bool inWindowOnly);

    ServiceContext context_;
};

}  // namespace bwserver
