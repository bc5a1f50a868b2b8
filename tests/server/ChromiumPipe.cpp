/*
 * Launches the browser as a child process and drives one page by exchanging NUL-terminated JSON
 * messages over two pipes. Start must succeed first: it opens the page and stores the session id
 * that later commands carry. Page actions go through Call, which writes a command and reads until
 * the answer with its id arrives. Events met on the way go to Record, so console lines and errors
 * grow only while a Call is reading.
 */
#include "ChromiumPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace bwserver::test {
namespace {

// Collects six bits per character and emits a byte whenever eight are ready. "TWFu" starts with 19
// and 22: 19 * 64 + 22 = 1238, and 1238 >> 4 = 77, the letter M; the four bits left over begin the
// next byte. Characters outside the alphabet, including = padding, are skipped, and the mask drops
// bits already emitted.
std::string DecodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    int bits = 0, collected = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        collected = (collected << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((collected >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace

bool ChromiumPipe::Installed() {
    return access(Executable, X_OK) == 0;
}

bool ChromiumPipe::Start(const std::filesystem::path& profile, int width, int height, bool touch) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        // The browser reads commands on 3 and writes answers on 4.
        // Moved clear of 3 and 4 first, so neither end is overwritten by the other.
        const int commands = fcntl(in[0], F_DUPFD, 10), answers = fcntl(out[1], F_DUPFD, 10);
        dup2(commands, 3);
        dup2(answers, 4);
        for (int fd : {in[0], in[1], out[0], out[1], commands, answers})
            if (fd > 4) close(fd);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string profileFlag = "--user-data-dir=" + profile.string();
        const std::string sizeFlag = "--window-size=" + std::to_string(width) + "," + std::to_string(height);
        std::vector<std::string> words{Executable, "--headless=new", "--no-sandbox"};
        words.insert(words.end(), gpuFlags_.begin(), gpuFlags_.end());
        for (const char* flag : {"--disable-dev-shm-usage", "--no-first-run", "--remote-debugging-pipe"})
            words.emplace_back(flag);
        words.insert(words.end(), {profileFlag, sizeFlag, "about:blank"});
        // The pointers refer into words, so that vector must not change from here until execv,
        // which needs the closing null.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(Executable, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers that the
        // child copied from the test process.
        _exit(127);
    }
    // The parent gives up the child's ends. While it held out[1] itself, reading from a dead
    // browser would never reach end of file.
    close(in[0]);
    close(out[1]);
    toBrowser_ = in[1];
    fromBrowser_ = out[0];
    if (pid_ < 0) return false;
    // These two commands go to the browser itself, because there is no page session until the
    // attach has answered. Flatten lets page messages share this pipe, marked by sessionId.
    nlohmann::json created = Call("Target.createTarget", {{"url", "about:blank"}}, false);
    if (!created.contains("targetId")) return false;
    nlohmann::json attached =
        Call("Target.attachToTarget", {{"targetId", created["targetId"]}, {"flatten", true}}, false);
    session_ = attached.value("sessionId", "");
    if (session_.empty()) return false;
    Call("Emulation.setDeviceMetricsOverride",
         {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", touch}});
    if (touch) Call("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
    // Console and exception events are sent only after this, so it comes before the caller's first
    // navigation.
    Call("Runtime.enable");
    return true;
}

ChromiumPipe::~ChromiumPipe() {
    if (pid_ <= 0) return;
    if (toBrowser_ >= 0) {
        const std::string close = nlohmann::json{{"id", nextId_++}, {"method", "Browser.close"}}.dump();
        [[maybe_unused]] auto written = write(toBrowser_, close.c_str(), close.size() + 1);
    }
    // The browser gets 100 waits of 50 ms, about five seconds, to quit by itself. A pid_ still
    // positive afterwards means it has to be killed and then reaped.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
}

// Hands out one message at a time. A read may bring several messages or part of one, so the rest
// stays in buffer_ for the next call. Text that is not JSON is removed before false is returned,
// which keeps the stream aligned on the next message.
bool ChromiumPipe::ReadMessage(nlohmann::json& message) {
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    for (;;) {
        std::size_t end = buffer_.find('\0');
        if (end != std::string::npos) {
            message = nlohmann::json::parse(buffer_.substr(0, end), nullptr, false);
            buffer_.erase(0, end + 1);
            return !message.is_discarded();
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd poller{fromBrowser_, POLLIN, 0};
        // Waking at least every 500 ms lets the loop look at the deadline while the browser is
        // silent.
        if (poll(&poller, 1, 500) <= 0) continue;
        char chunk[65536];
        ssize_t got = read(fromBrowser_, chunk, sizeof chunk);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

// Returns null when writing or reading fails and an empty object when the answer has no result, so
// callers test for the key they need. Events have no id, and the fallback -1 never matches because
// ids start at 1.
nlohmann::json ChromiumPipe::Call(const std::string& method, nlohmann::json params, bool inSession) {
    const int id = nextId_++;
    nlohmann::json command = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (inSession) command["sessionId"] = session_;
    const std::string text = command.dump();
    // c_str() ends in a NUL, and the extra byte sends it as the message separator.
    if (write(toBrowser_, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1)) return {};
    nlohmann::json message;
    while (ReadMessage(message)) {
        if (message.value("id", -1) == id) return message.value("result", nlohmann::json::object());
        Record(message);
    }
    return {};
}

void ChromiumPipe::Record(const nlohmann::json& event) {
    const std::string method = event.value("method", "");
    if (!event.contains("params")) return;
    const nlohmann::json& params = event["params"];
    if (method == "Runtime.consoleAPICalled") {
        std::string line;
        // Strings are added without quotes, other plain values as JSON, and objects by their
        // description: console.log("n", 3, true) becomes "n 3 true".
        for (const auto& argument : params.value("args", nlohmann::json::array())) {
            if (!line.empty()) line += ' ';
            line += argument.contains("value")
                        ? (argument["value"].is_string() ? argument["value"].get<std::string>()
                                                         : argument["value"].dump())
                        : argument.value("description", "");
        }
        console_.push_back(line);
        if (params.value("type", "") == "error") errors_.push_back(line);
    } else if (method == "Runtime.exceptionThrown") {
        const nlohmann::json details = params.value("exceptionDetails", nlohmann::json::object());
        std::string text = details.value("text", "exception");
        if (details.contains("exception")) text += " " + details["exception"].value("description", "");
        console_.push_back(text);
        errors_.push_back(text);
    }
}

void ChromiumPipe::Tap(double x, double y) {
    Call("Input.dispatchTouchEvent",
         {{"type", "touchStart"}, {"touchPoints", nlohmann::json::array({{{"x", x}, {"y", y}}})}});
    // A finger rests a moment, as a real tap does, so the page sees it down for a frame or more.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    Call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", nlohmann::json::array()}});
}

void ChromiumPipe::Touch(const std::string& type, double x, double y) {
    nlohmann::json points = nlohmann::json::array();
    if (type != "touchEnd") points.push_back({{"x", x}, {"y", y}});
    Call("Input.dispatchTouchEvent", {{"type", type}, {"touchPoints", points}});
}

void ChromiumPipe::TypeText(const std::string& utf8) {
    for (size_t at = 0; at < utf8.size();) {
        // One character: its lead byte and the continuation bytes after it.
        size_t length = 1;
        // Continuation bytes have the top bits 10. For C3 A9, A9 & C0 is 80, so both bytes go out
        // as one character.
        while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        const std::string character = utf8.substr(at, length);
        Call("Input.dispatchKeyEvent",
             {{"type", "char"}, {"text", character}, {"unmodifiedText", character}});
        at += length;
    }
}

void ChromiumPipe::BeforeEachPage(const std::string& script) {
    Call("Page.enable");
    Call("Page.addScriptToEvaluateOnNewDocument", {{"source", script}});
}

void ChromiumPipe::Navigate(const std::string& url) {
    Call("Page.navigate", {{"url", url}});
    // The address is compared because the old page may still report complete. The url must be
    // spelled as the browser normalises it, or the wait runs to its limit; dump() turns it into a
    // quoted script literal.
    WaitFor("document.readyState === 'complete' && location.href === " + nlohmann::json(url).dump());
}

nlohmann::json ChromiumPipe::Evaluate(const std::string& script) {
    nlohmann::json result =
        Call("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}, {"awaitPromise", true}});
    if (!result.contains("result")) return {};
    return result["result"].value("value", nlohmann::json());
}

bool ChromiumPipe::WaitFor(const std::string& script) {
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    while (std::chrono::steady_clock::now() < deadline) {
        // The script must be an expression, since it is placed in parentheses. An exception, such
        // as from an element not there yet, counts as not ready. A promise would count as true at
        // once, because it is not awaited before the !!.
        nlohmann::json value =
            Evaluate("(() => { try { return !!(" + script + "); } catch (e) { return false; } })()");
        if (value.is_boolean() && value.get<bool>()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool ChromiumPipe::Screenshot(const std::filesystem::path& file) {
    nlohmann::json shot =
        Call("Page.captureScreenshot", {{"format", "png"}, {"captureBeyondViewport", true}});
    if (!shot.contains("data")) return false;
    // The temporary stream closes at the end of this statement, so the size is read after the data
    // is flushed.
    std::ofstream(file, std::ios::binary) << DecodeBase64(shot["data"].get<std::string>());
    return std::filesystem::file_size(file) > 0;
}

}  // namespace bwserver::test
