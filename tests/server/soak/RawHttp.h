#pragma once

#include <chrono>
#include <string>

// One HTTP/1.1 connection over a plain socket, from a chosen loopback address, for load and fault runs
// that need many connections and control of every byte.
class RawHttp {
  public:
    RawHttp(int port, const std::string& from = "127.0.0.1");
    ~RawHttp();
    RawHttp(const RawHttp&) = delete;
    RawHttp& operator=(const RawHttp&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // True once a reply said the server closes the connection after it.
    bool Closing() const { return closing_; }
    bool Send(const std::string& bytes);
    // Reads one reply; its status (0 when none came within the bound or the connection closed).
    int Receive(std::string* body = nullptr, std::chrono::milliseconds bound = std::chrono::seconds(10));
    // Sends a form POST and reads the reply.
    int Post(const std::string& path, const std::string& form, std::string* body = nullptr);

    static std::string FormRequest(const std::string& path, const std::string& form);

  private:
    int fd_ = -1;
    std::string buffer_;
    bool closing_ = false;
};
