/*
 * Answers one request through httplib and reports whether its connection may stay open.
 */
#include "server/FrontedHttpServer.h"

namespace bwserver {

bool FrontedHttpServer::Serve(httplib::Stream& stream, bool lastOnConnection) {
    bool closed = false;
    bool written = process_request(stream, lastOnConnection, closed, [](httplib::Request&) {});
    return written && !closed;
}

}  // namespace bwserver
