#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bwserver::test {

// A headless Chromium driven over its DevTools pipe (JSON messages on file descriptors 3 and 4), with
// one page to navigate, run script in and photograph. Every wait gives up after a generous limit so a
// broken browser fails the test instead of hanging it.
class ChromiumPipe {
  public:
    static constexpr const char* Executable = "/usr/bin/chromium";

    static bool Installed();
    // Draws WebGL in software (SwiftShader through ANGLE) instead of running without a GPU; call before
    // Start.
    void UseSoftwareGl() { gpuFlags_ = {"--use-angle=swiftshader", "--enable-unsafe-swiftshader"}; }
    // Starts the browser with a fresh profile in the folder; false when it does not answer. A touch page
    // is a phone's: touch events, a mobile viewport.
    bool Start(const std::filesystem::path& profile, int width, int height, bool touch = false);
    ~ChromiumPipe();

    void Navigate(const std::string& url);
    // Runs the script in every page loaded from now on, before the page's own scripts.
    void BeforeEachPage(const std::string& script);
    // The value of the script's last expression (awaited when it is a promise).
    nlohmann::json Evaluate(const std::string& script);
    // Evaluates the script until it gives true; false when it never does.
    bool WaitFor(const std::string& script);
    // A PNG of the whole page.
    bool Screenshot(const std::filesystem::path& file);
    // A finger down and up at a point of the page, in CSS pixels.
    void Tap(double x, double y);
    // One finger's event, as a touch screen sends it: "touchStart" or "touchMove" at a point, or
    // "touchEnd" (the finger lifts).
    void Touch(const std::string& type, double x = 0, double y = 0);
    // Text typed into the page, one key press (a character event) for each character.
    void TypeText(const std::string& utf8);
    // What the page wrote to its console, and its errors (console.error and uncaught exceptions).
    const std::vector<std::string>& ConsoleLines() const { return console_; }
    const std::vector<std::string>& ConsoleErrors() const { return errors_; }

  private:
    nlohmann::json Call(const std::string& method, nlohmann::json params = nlohmann::json::object(),
                        bool inSession = true);
    bool ReadMessage(nlohmann::json& message);
    void Record(const nlohmann::json& event);

    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int nextId_ = 1;
    std::string buffer_;
    std::string session_;
    std::chrono::seconds limit_{60};
    std::vector<std::string> gpuFlags_{"--disable-gpu"};
    std::vector<std::string> console_;
    std::vector<std::string> errors_;
};

}  // namespace bwserver::test
