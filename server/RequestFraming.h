#pragma once

#include <cstddef>
#include <string_view>

namespace bwserver {

// Tells from the bytes received so far on a connection whether one whole HTTP/1.1 request has arrived:
// the header section up to its blank line and then Content-Length bytes of body. Oversized or
// unframeable header sections are refused here, before any worker sees them.
class RequestFraming {
  public:
    struct Limits {
        std::size_t maxHeaderBytes = 16 * 1024;
        std::size_t maxHeaderCount = 100;
        std::size_t maxBodyBytes = 64 * 1024;
    };

    enum class State { NeedMore, Complete, Refuse };

    struct Verdict {
        State state = State::NeedMore;
        // Complete: the bytes of this request (only the header section when the body is too large).
        std::size_t length = 0;
        // Complete: the body is over the limit and was not waited for; the connection ends after the reply.
        bool bodyTooLarge = false;
        // Refuse: the HTTP status to answer with.
        int status = 0;
    };

    static Verdict Inspect(std::string_view received, const Limits& limits);

  private:
    static Verdict Refuse(int status);
};

}  // namespace bwserver
