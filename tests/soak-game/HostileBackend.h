#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A backend on loopback that answers every request in one hostile way: slowly, by hanging up half-way,
// with garbage, with a huge body, with JSON of the wrong types, with 500s or with an endless redirect.
class HostileBackend {
  public:
    static const std::vector<std::string>& Modes();

    // `hugeBytes` is the size of the huge body, `slowness` how long a slow answer takes.
    HostileBackend(std::string mode, std::size_t hugeBytes, std::chrono::milliseconds slowness);
    ~HostileBackend();
    HostileBackend(const HostileBackend&) = delete;
    HostileBackend& operator=(const HostileBackend&) = delete;

    std::string Url() const;
    int Requests() const { return requests_; }

  private:
    void Answer(const std::string& path, void* response);

    std::string mode_;
    std::size_t hugeBytes_;
    std::chrono::milliseconds slowness_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
};
