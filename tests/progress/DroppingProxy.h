#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback HTTP proxy in front of a backend that can lose replies: a request to a chosen path is passed
// on and fully answered by the backend, and then the connection to the game is closed without the
// answer, as when a phone loses its network just after the server committed.
class DroppingProxy {
  public:
    explicit DroppingProxy(int backendPort);
    ~DroppingProxy();

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The next `count` replies to requests whose path starts with the prefix are dropped.
    void Drop(const std::string& pathPrefix, int count);
    int Dropped() const { return dropped_; }

  private:
    void Accept();
    void Serve(int client);
    bool ShouldDrop(const std::string& requestHead);

    int backendPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> dropped_{0};
    std::mutex mutex_;
    std::string dropPrefix_;
    int dropCount_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};
