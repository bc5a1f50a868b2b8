#pragma once

#include <nlohmann/json.hpp>

#include "server/ServiceContext.h"

namespace bwserver {

class FormFields;

// "/User/": hands out player identities and records the device details at each login.
class UserService {
  public:
    explicit UserService(ServiceContext context) : context_(std::move(context)) {}

    nlohmann::json Register(const FormFields& form);
    nlohmann::json Login(const FormFields& form);

  private:
    ServiceContext context_;
};

}  // namespace bwserver
