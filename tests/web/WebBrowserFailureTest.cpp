// The page when its backend fails it or the browser keeps no storage: a backend that is down or answers
// garbage stops the start at the same error panel as on the desktop (its retry shows it again while the
// fault lasts), and a browser without IndexedDB still shows the title, on progress kept in memory, with
// the page's warning in sight.

#include <httplib.h>

#include <thread>

#include "WebBrowserFixture.h"
#include "server/StaticSite.h"

namespace bwserver::test {
namespace {

const std::string kRetry = "Load Canvas/LoadingPanel/Error/Frame/Retry";

class WebBrowserFailureTest : public WebBrowserTest {
  protected:
    // The error panel is up and stays up after a retry: the game never gets past the load scene.
    void ExpectTheErrorPanelAgainAfterARetry(const std::string& name) {
        ASSERT_TRUE(browser_.WaitFor(Locate(kRetry) + " !== null")) << "no error panel: " << Summary().dump();
        Pause(800);
        Shot(name + "-error");
        TapElement(kRetry);
        Pause(1500);
        ASSERT_TRUE(browser_.WaitFor(Locate(kRetry) + " !== null")) << "the retry left no error panel";
        EXPECT_EQ(Summary()["scene"], "Load");
    }
};

// A backend that answers every call with a page of its own instead of the game's JSON, on the page's own
// origin (the game's files come from the real site).
class GarbageBackend {
  public:
    explicit GarbageBackend(const std::filesystem::path& site) : site_(site) {
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.Post(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<!doctype html><title>Busy</title><p>Come back later{\"result\":",
                                 "text/html");
        });
        site_.Install(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound is listening: the browser's connections wait in the queue until the loop takes them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~GarbageBackend() {
        server_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server server_;
    StaticSite site_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(WebBrowserFailureTest, ABackendThatIsDownStopsTheStartAtTheErrorPanel) {
    // A port that was free a moment ago: nothing listens there.
    int port = 0;
    {
        httplib::Server probe;
        port = probe.bind_to_any_port("127.0.0.1");
    }
    browser_.Navigate(Page("?args=--server+http://127.0.0.1:" + std::to_string(port)));
    ExpectTheErrorPanelAgainAfterARetry("backend-down");
}

TEST_F(WebBrowserFailureTest, ABackendAnsweringGarbageStopsTheStartAtTheErrorPanel) {
    GarbageBackend garbage(SiteFolder());
    browser_.Navigate(garbage.BaseUrl() + "/");
    ExpectTheErrorPanelAgainAfterARetry("backend-garbage");
}

// A browser whose IndexedDB is missing or refuses to open, by a script that runs before the page's own.
struct Storage {
    std::string name;
    std::string script;
    friend void PrintTo(const Storage& storage, std::ostream* out) { *out << storage.name; }
};

class WebBrowserStorageTest : public WebBrowserTest, public ::testing::WithParamInterface<Storage> {};

// Without storage the game starts all the same, says so, and plays on progress kept in memory.
TEST_P(WebBrowserStorageTest, TheTitleShowsWithTheWarningAndTheGameGoesOn) {
    browser_.BeforeEachPage(GetParam().script);
    Load();
    ASSERT_TRUE(WaitForScene("Title")) << Summary().dump();
    EXPECT_EQ(browser_.Evaluate("document.getElementById('warning').style.display"), "block");
    EXPECT_NE(browser_.Evaluate("document.getElementById('warning').textContent").get<std::string>(), "");
    EXPECT_EQ(browser_.Evaluate("!!Module.bwStorageOpen"), false);
    Pause(1500);
    Shot("storage-" + GetParam().name + "-title");
    OpenStageSelectByTaps();
    Pause(1000);
    Shot("storage-" + GetParam().name + "-stage-select");
}

INSTANTIATE_TEST_SUITE_P(
    Browsers, WebBrowserStorageTest,
    ::testing::Values(
        Storage{"missing",
                "Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});"},
        Storage{"refusing",
                "indexedDB.open = function () { const request = {};"
                "  setTimeout(() => { request.error = new DOMException('refused', 'UnknownError');"
                "    if (request.onerror) request.onerror({target: request, preventDefault() {}}); }, 0);"
                "  return request; };"}),
    [](const ::testing::TestParamInfo<Storage>& info) { return info.param.name; });

}  // namespace
}  // namespace bwserver::test
