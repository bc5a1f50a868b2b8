/*
 * Relays HTTP between clients and a backend on loopback, one request and one reply at a time. The
 * acceptor thread starts a worker for each client, and each worker opens its own backend
 * connection. Drop sets the prefix and count that the workers consult under the mutex, so it can
 * be called while they run.
 */
#include "DroppingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads one whole HTTP message (headers, then Content-Length bytes) into `message`; false at end or error.
bool ReadMessage(int fd, std::string& buffer, std::string& message) {
    // Bytes past the end of a message stay in the buffer for the next call. With the blank line at
    // 40 and a content length of 5, the message is 40 + 4 + 5 = 49 bytes. Without that header the
    // body counts as empty. A silence of ten seconds ends the read.
    for (;;) {
        std::size_t blank = buffer.find("\r\n\r\n");
        if (blank != std::string::npos) {
            std::size_t length = 0;
            std::string head = buffer.substr(0, blank);
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t at = head.find("content-length:");
            if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
            if (buffer.size() >= blank + 4 + length) {
                message = buffer.substr(0, blank + 4 + length);
                buffer.erase(0, message.size());
                return true;
            }
        }
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 10000) <= 0) return false;
        char chunk[16384];
        ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

bool SendAll(int fd, const std::string& bytes) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error, where SIGPIPE would end the whole
    // test process.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

DroppingProxy::DroppingProxy(int backendPort) : backendPort_(backendPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 64);
    // The port was left at 0, so the system picked a free one, which is read back here.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

DroppingProxy::~DroppingProxy() {
    // The shutdown wakes the acceptor from its blocking accept. It is joined before the workers
    // because it alone adds to workers_, and the list must not grow during the loop.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    for (auto& worker : workers_) worker.join();
}

void DroppingProxy::Drop(const std::string& pathPrefix, int count) {
    std::lock_guard lock(mutex_);
    dropPrefix_ = pathPrefix;
    dropCount_ = count;
}

bool DroppingProxy::ShouldDrop(const std::string& requestHead) {
    std::lock_guard lock(mutex_);
    // The path starts after the first space: in "POST /Save/Save HTTP/1.1" the comparison begins
    // at index 5.
    std::size_t space = requestHead.find(' ');
    if (dropCount_ <= 0 || space == std::string::npos) return false;
    if (requestHead.compare(space + 1, dropPrefix_.size(), dropPrefix_) != 0) return false;
    --dropCount_;
    return true;
}

void DroppingProxy::Accept() {
    while (!stopping_) {
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        workers_.emplace_back([this, client] { Serve(client); });
    }
}

void DroppingProxy::Serve(int client) {
    int backend = Connect(backendPort_);
    std::string fromClient, fromBackend, request, reply;
    while (backend >= 0 && !stopping_ && ReadMessage(client, fromClient, request)) {
        // The backend's whole reply is read before the drop is decided, so a dropped request has
        // already been carried out there.
        if (!SendAll(backend, request) || !ReadMessage(backend, fromBackend, reply)) break;
        if (ShouldDrop(request)) {
            ++dropped_;
            break;
        }
        if (!SendAll(client, reply)) break;
    }
    if (backend >= 0) ::close(backend);
    ::close(client);
}
