/*
 * Speaks just enough HTTP/1.1 over a blocking IPv4 socket to send chosen bytes and read replies
 * framed by Content-Length. A failed connect leaves fd_ at -1, and the calls then report failure
 * without touching a socket. Bytes that arrive beyond the current reply stay in buffer_, so one
 * connection can carry several exchanges in order.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

RawHttp::RawHttp(int port, const std::string& from) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return;
    }
    // Small writes go out at once instead of being held back and merged, which would distort the
    // latency figures.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    fd_ = fd;
}

RawHttp::~RawHttp() {
    if (fd_ < 0) return;
    // Closed with a reset: tens of thousands of short connections would otherwise wait out TIME_WAIT and
    // use up the loopback's ephemeral ports.
    linger reset{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd_);
}

bool RawHttp::Send(const std::string& bytes) {
    if (fd_ < 0) return false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the data, so the loop goes on at the first unsent byte.
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a signal.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int RawHttp::Receive(std::string* body, std::chrono::milliseconds bound) {
    if (fd_ < 0) return 0;
    auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        std::size_t blank = buffer_.find("\r\n\r\n");
        if (blank != std::string::npos) {
            std::string head = buffer_.substr(0, blank);
            // Header names ignore case, so a lowered copy is searched while the body in buffer_
            // stays as it came.
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t at = head.find("content-length:");
            // 15 is the length of "content-length:", and strtoul skips the space after it. Without
            // the header the body counts as empty.
            std::size_t length =
                at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 15, nullptr, 10);
            if (buffer_.size() >= blank + 4 + length) {
                // The status digits start at offset 9, right after "HTTP/1.1 ".
                int status = buffer_.size() > 12 ? std::atoi(buffer_.c_str() + 9) : 0;
                if (body) *body = buffer_.substr(blank + 4, length);
                if (head.find("connection: close") != std::string::npos) closing_ = true;
                buffer_.erase(0, blank + 4 + length);
                return status;
            }
        }
        // The time left is worked out anew on each pass, so a reply trickling in cannot stretch
        // the wait beyond the bound.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd readable{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return 0;
        char chunk[16384];
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return 0;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

int RawHttp::Post(const std::string& path, const std::string& form, std::string* body) {
    if (!Send(FormRequest(path, form))) return 0;
    return Receive(body);
}

std::string RawHttp::FormRequest(const std::string& path, const std::string& form) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form;
}
