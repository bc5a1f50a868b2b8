#pragma once

#include <httplib.h>

namespace bwserver {

// The HTTP library's routing and reply writing, fed one request at a time by the connection front
// instead of reading sockets itself.
class FrontedHttpServer : public httplib::Server {
  public:
    // Answers the request in the stream; false when the connection is to end after the reply.
    bool Serve(httplib::Stream& stream, bool lastOnConnection);
};

}  // namespace bwserver
