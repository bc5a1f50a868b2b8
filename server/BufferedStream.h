#pragma once

#include <httplib.h>

#include <string>
#include <string_view>

namespace bwserver {

// One request already received in full, offered to the HTTP library as its stream: reads come from the
// buffer, the reply is gathered to be sent afterwards.
class BufferedStream : public httplib::Stream {
  public:
    BufferedStream(std::string_view request, int socket, std::string remoteIp, int remotePort)
        : request_(request), socket_(socket), remoteIp_(std::move(remoteIp)), remotePort_(remotePort) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    const std::string& Reply() const { return reply_; }

  private:
    std::string_view request_;
    std::size_t read_ = 0;
    std::string reply_;
    int socket_;
    std::string remoteIp_;
    int remotePort_;
};

}  // namespace bwserver
