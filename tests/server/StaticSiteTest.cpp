// The browser build served beside the API: types, gzip bodies, cache headers and paths kept inside the
// folder.

#include <httplib.h>

#include <fstream>

#include "ServerFixture.h"

namespace bwserver::test {
namespace {

// Parent folders are created first, so a nested file such as icons/icon-192.png needs no setup of
// its own. Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
// of the statement, so the content is on disk before a server reads it.
void Write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Builds a small site in a folder inside the fixture's directory and swaps the fixture's server
// for one that serves it. The .gz files hold readable text rather than real gzip data, so a body
// shows at once which file it came from.
class StaticSiteTest : public ServerFixture {
  protected:
    // The base SetUp has to run first, because the site is placed under directory_ and the server
    // it leaves behind is replaced here.
    void SetUp() override {
        ServerFixture::SetUp();
        site_ = directory_ / "site";
        Write(site_ / "index.html", "<!doctype html><title>page</title>");
        Write(site_ / "boardwright.js", "plain script");
        Write(site_ / "boardwright.js.gz", "gzip of the script");
        Write(site_ / "boardwright.data.gz", "gzip of the data");
        // The length is passed because the content begins with a zero byte; without it the string
        // would end there and the file would be empty. This file has no .gz companion, which the
        // gzip test relies on.
        Write(site_ / "boardwright.wasm", std::string("\0asm", 4));
        Write(site_ / "boardwright.data", "data");
        Write(site_ / "manifest.webmanifest", "{}");
        Write(site_ / "icons" / "icon-192.png", "png");
        Write(site_ / ".hidden", "secret");
        Write(directory_ / "outside.txt", "outside the site");
        // The link's own path lies inside the site while its target does not, so a check on the
        // path text alone would let it through.
        std::filesystem::create_symlink(directory_ / "outside.txt", site_ / "link.txt");
        // The earlier server is gone before the next one is built on the same database. webRoot is
        // filled in before construction, since the options are handed over there.
        server_.reset();
        ServerOptions options = Options();
        options.webRoot = site_.string();
        server_ = std::make_unique<EmbeddedServer>(options);
        ASSERT_TRUE(server_->Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        // The test reads bodies as sent, so it asks for them undecoded.
        client_->set_decompress(false);
    }

    // An empty acceptEncoding adds no header here. The result tests false when no response
    // arrived, so callers assert it before reading the status or body.
    httplib::Result Fetch(const std::string& path, const std::string& acceptEncoding = "") {
        httplib::Headers headers;
        if (!acceptEncoding.empty()) headers.emplace("Accept-Encoding", acceptEncoding);
        return client_->Get(path, headers);
    }

    std::filesystem::path site_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(StaticSiteTest, FilesComeWithTheirTypes) {
    const struct {
        std::string path;
        std::string type;
        std::string body;
    } cases[] = {
        {"/", "text/html; charset=utf-8", "<!doctype html><title>page</title>"},
        {"/index.html", "text/html; charset=utf-8", "<!doctype html><title>page</title>"},
        {"/boardwright.js", "text/javascript; charset=utf-8", "plain script"},
        {"/boardwright.wasm", "application/wasm", std::string("\0asm", 4)},
        {"/boardwright.data", "application/octet-stream", "data"},
        {"/manifest.webmanifest", "application/manifest+json", "{}"},
        {"/icons/icon-192.png", "image/png", "png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = Fetch(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(result->body, c.body);
        EXPECT_FALSE(result->has_header("Content-Encoding"));
    }
}

// The q values matter: "br;q=1.0, gzip;q=0.8" prefers another coding but still takes gzip, while
// "gzip;q=0" names gzip only to refuse it, so searching the header for the word would get the last
// case wrong.
TEST_F(StaticSiteTest, GzipBodyOnlyForClientsThatTakeIt) {
    const struct {
        std::string accept;
        bool gzip;
    } cases[] = {
        {"gzip, deflate, br", true}, {"br;q=1.0, gzip;q=0.8", true}, {"", false}, {"br", false},
        {"gzip;q=0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept);
        auto result = Fetch("/boardwright.data", c.accept);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, c.gzip ? "gzip of the data" : "data");
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.gzip ? "gzip" : "");
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/octet-stream");
        // Expected on the plain answers too; otherwise a shared cache could hand a stored body to
        // a client that asked for the other form.
        EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding");
    }
    // Text goes out compressed by the HTTP layer, never its gzip file compressed again.
    httplib::Client decoding("127.0.0.1", server_->Port());
    // This client decodes by default, so one layer of compression yields "plain script". Had the
    // companion file been used, the text "gzip of the script" would show up instead.
    auto script = decoding.Get("/boardwright.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(script);
    EXPECT_EQ(script->body, "plain script");
    // Without a compressed companion the plain file goes out.
    auto wasm = Fetch("/boardwright.wasm", "gzip");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Encoding"), "");
}

TEST_F(StaticSiteTest, VersionedAddressesAreKeptAndThePageIsAskedAgain) {
    auto page = Fetch("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    // The query must not take part in finding the file, yet it changes the caching: 31536000
    // seconds is 365 days, and immutable tells the browser not to ask again meanwhile. The page
    // itself has to be revalidated, so it can point to new versions.
    auto versioned = Fetch("/boardwright.wasm?v=1a2b");
    ASSERT_TRUE(versioned);
    EXPECT_EQ(versioned->status, 200);
    EXPECT_EQ(versioned->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
}

// The list mixes a missing file, a folder without an index, climbing paths in plain,
// percent-encoded and backslash form, a hidden file, a link and a double slash. They share status
// 404, and the body checks make sure that no file content travels with it.
TEST_F(StaticSiteTest, MissingAndOutsidePathsAreRefused) {
    for (const std::string path : {"/missing.js", "/icons/", "/../outside.txt", "/icons/../../outside.txt",
                                   "/%2e%2e/outside.txt", "/icons/%2E%2E/%2E%2E/outside.txt", "/.hidden",
                                   "/link.txt", "//etc/passwd", "/icons\\..\\..\\outside.txt"}) {
        SCOPED_TRACE(path);
        auto result = Fetch(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        EXPECT_EQ(result->body.find("outside the site"), std::string::npos);
        EXPECT_EQ(result->body.find("secret"), std::string::npos);
    }
}

// Serving files must not shadow the API: registration still works, and an unknown post is answered
// with a JSON object rather than a page.
TEST_F(StaticSiteTest, ApiRoutesStayOnTheSameOrigin) {
    EXPECT_FALSE(RegisterPlayer().empty());
    // A post to an unknown path is still the API's JSON refusal.
    Answer unknown = Post("/no/such/action", {});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.json.is_object());
}

}  // namespace
}  // namespace bwserver::test
