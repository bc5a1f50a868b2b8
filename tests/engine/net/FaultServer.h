#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace bwtest {

// A local HTTP server on 127.0.0.1 with a free port, for tests to misbehave on purpose. Register
// handlers on Routes() before Start(); slow handlers wait with Pause() so the server still stops at once.
class FaultServer {
  public:
    FaultServer();
    ~FaultServer();

    httplib::Server& Routes() { return server_; }
    void Start();
    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // Waits up to the given time, returning early when the server is stopping.
    void Pause(std::chrono::milliseconds duration);

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
};

// A TCP listener on 127.0.0.1 that answers every connection with fixed raw bytes and closes it, to
// play a peer that does not speak HTTP.
class RawReplyServer {
  public:
    explicit RawReplyServer(std::string reply);
    ~RawReplyServer();
    std::string Url(const std::string& path) const;

  private:
    void Serve();

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens, so connecting is refused.
int ClosedPort();

}  // namespace bwtest
