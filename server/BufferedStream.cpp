/*
 * Copies a request out of memory for the HTTP library and collects what it writes back, moving
 * read_ forward with each read and appending to reply_ with each write.
 */
#include "server/BufferedStream.h"

#include <algorithm>
#include <cstring>

namespace bwserver {

ssize_t BufferedStream::read(char* ptr, size_t size) {
    // Once the buffer is used up count is 0, which the library takes as the end of the stream.
    std::size_t count = std::min(size, request_.size() - read_);
    std::memcpy(ptr, request_.data() + read_, count);
    read_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t BufferedStream::write(const char* ptr, size_t size) {
    reply_.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void BufferedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = remoteIp_;
    port = remotePort_;
}

void BufferedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    // A failed lookup, or a family other than IPv4 and IPv6, leaves the address empty and the port
    // 0.
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

}  // namespace bwserver
