#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"

namespace eng {

// HTTP as the game uses it: requests started now and finished by later polls on the main thread.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<const HttpRequest> Get(const std::string& url) = 0;
    // Posts the form's fields URL-encoded.
    virtual std::shared_ptr<const HttpRequest> Post(const std::string& url, const HttpForm& form) = 0;
    // Advances every running transfer without blocking and finishes those that ended. A request whose
    // caller has let go of it still runs to its end; its result is then dropped.
    virtual void Poll() = 0;
    virtual std::size_t RunningCount() const = 0;
    // Closes the connections kept open for reuse; false (nothing closed) while transfers are running.
    virtual bool CloseIdleConnections() = 0;
};

}  // namespace eng
