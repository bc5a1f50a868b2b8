#pragma once

#include <stdexcept>
#include <string>

namespace bwserver {

// A request the server refuses: its message becomes the reply's error text, its status the HTTP status.
class RequestError : public std::runtime_error {
  public:
    explicit RequestError(const std::string& message, int status = 400)
        : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

  private:
    int status_;
};

}  // namespace bwserver
