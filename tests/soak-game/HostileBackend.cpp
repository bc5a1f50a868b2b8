/*
 * Runs an HTTP server on its own thread that answers any GET or POST path in the one way its mode
 * selects. The constructor returns only once the server is running, so Url() can be used at once.
 * Requests are counted and passed to Answer() on the server's threads, which is why the counter
 * and the stop flag are atomic.
 */
#include "HostileBackend.h"

#include <httplib.h>

#include <chrono>
#include <random>

const std::vector<std::string>& HostileBackend::Modes() {
    static const std::vector<std::string> modes = {"slow",        "hang-up", "garbage",      "huge",
                                                   "wrong-types", "500",     "redirect-loop"};
    return modes;
}

HostileBackend::HostileBackend(std::string mode, std::size_t hugeBytes, std::chrono::milliseconds slowness)
    : mode_(std::move(mode)),
      hugeBytes_(hugeBytes),
      slowness_(slowness),
      server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        ++requests_;
        Answer(request.path, &response);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // Binding comes before the thread starts, so the port the system picked is stored before
    // anyone can ask for the URL.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HostileBackend::~HostileBackend() {
    // The flag goes up before stop(), so a slow answer leaves its wait within about 20 ms instead
    // of holding up the join.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string HostileBackend::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void HostileBackend::Answer(const std::string& path, void* raw) {
    httplib::Response& response = *static_cast<httplib::Response*>(raw);
    if (mode_ == "slow") {
        // A long silence before a word, unless the run is over first.
        const auto until = std::chrono::steady_clock::now() + slowness_;
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.set_content("{\"eof\":true,\"error\":\"\"}", "application/json");
    } else if (mode_ == "hang-up") {
        // The response declares 4096 bytes, but the first call writes only the opening of a JSON
        // object. The next call has an offset above 0 and returns false, which ends the connection
        // with the body incomplete.
        response.set_content_provider(
            4096, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                const std::string start = "{\"eof\":true,\"user\":{\"generateId\":\"";
                sink.write(start.data(), start.size());
                return offset == 0;
            });
    } else if (mode_ == "garbage") {
        // Seeding from the path length makes the junk repeatable: paths of equal length get the
        // same 2000 bytes.
        std::mt19937 random(static_cast<unsigned>(path.size()));
        std::string junk(2000, ' ');
        for (char& c : junk) c = static_cast<char>(random() % 256);
        response.set_content(junk, "application/json");
    } else if (mode_ == "huge") {
        const std::size_t total = hugeBytes_;
        response.set_content_provider(total, "application/json",
                                      [total](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          static const std::string chunk(64 * 1024, '[');
                                          // The last write is cut to what is left: a total of
                                          // 100000 goes out as 65536 and then 34464 bytes.
                                          sink.write(chunk.data(), std::min(chunk.size(), total - offset));
                                          return true;
                                      });
    } else if (mode_ == "wrong-types") {
        response.set_content(
            "{\"eof\":\"yes\",\"error\":7,\"serverDateTime\":12,\"user\":[1,2],\"data\":{\"x\":1},\"star\":[]"
            ","
            "\"unlock\":5,\"name\":false,\"restore\":\"1\",\"list\":\"none\",\"adList\":{},\"presentList\":9,"
            "\"hits\":null,\"diamond\":\"many\",\"stage\":-2147483648}",
            "application/json");
    } else if (mode_ == "500") {
        response.status = 500;
        response.set_content("Internal Server Error", "text/plain");
    } else {
        // A mode not matched above lands here too. The target is the path just asked for, so a
        // client that follows comes straight back.
        response.status = 302;
        response.set_header("Location", path);
    }
}
