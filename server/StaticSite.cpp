/*
 * Answers GET requests with files below one root folder. Resolve turns the request path into a
 * regular file or nothing, Serve picks that file or its ready-made .gz neighbour, and the body is
 * read whole into memory before it is sent. A path that is refused, missing or unreadable ends in
 * the same 404. The root is set once in the constructor and only read by the request path.
 */
#include "server/StaticSite.h"

#include <httplib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace bwserver {

StaticSite::StaticSite(std::filesystem::path root) {
    std::error_code error;
    // Links are resolved here because Resolve compares this path, part by part, with a file path
    // resolved the same way; a root that does not exist yet is accepted too.
    root_ = std::filesystem::weakly_canonical(root, error);
    if (error) root_ = std::filesystem::absolute(root);
}

void StaticSite::Install(httplib::Server& server) const {
    // The handler keeps this pointer, so the site must outlive the server's use of it. The pattern
    // is a catch-all and httplib takes the first match, so more specific GET routes have to be
    // registered earlier.
    server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    });
}

void StaticSite::Serve(const httplib::Request& request, httplib::Response& response) const {
    std::optional<std::filesystem::path> file = Resolve(request.path);
    if (!file) return NotFound(response);
    std::filesystem::path body = *file;
    const std::filesystem::path gzipped = file->string() + ".gz";
    // Text the HTTP layer compresses by itself as it sends it; a gzip file of it would be compressed twice.
    const bool gzip = AcceptsGzip(request) && !CompressedOnTheWay(ContentType(*file)) &&
                      std::filesystem::is_regular_file(gzipped);
    // Only the body changes: the type is still taken from *file, so app.wasm.gz goes out as
    // application/wasm with a gzip encoding.
    if (gzip) body = gzipped;
    std::optional<std::string> content = ReadFile(body);
    if (!content) return NotFound(response);
    response.status = 200;
    // Set on plain replies as well, so a shared cache keeps the two forms apart.
    response.set_header("Vary", "Accept-Encoding");
    response.set_header("X-Content-Type-Options", "nosniff");
    // A versioned address names one build for ever; bare addresses (the page itself) are asked again.
    response.set_header("Cache-Control",
                        request.has_param("v") ? "public, max-age=31536000, immutable" : "no-cache");
    if (gzip) response.set_header("Content-Encoding", "gzip");
    response.set_content(std::move(*content), ContentType(*file));
}

std::optional<std::filesystem::path> StaticSite::Resolve(std::string_view requestPath) const {
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    std::string relative(requestPath.substr(1));
    // "/" becomes "index.html" and "/docs/" becomes "docs/index.html"; "/docs" naming a folder
    // fails the regular file test below.
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    // Must come before the join: "//etc" leaves "/etc", and joining an absolute path would replace
    // root_ altogether. Its empty first segment is refused here.
    if (!PlainSegments(relative)) return std::nullopt;
    std::error_code error;
    std::filesystem::path file = std::filesystem::weakly_canonical(root_ / relative, error);
    if (error) return std::nullopt;
    // A link inside the folder may not lead out of it either.
    auto [rootEnd, fileAt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // The root has to be used up entirely by the match. Comparing parts and not characters keeps
    // /srv/site2 from passing for /srv/site.
    if (rootEnd != root_.end()) return std::nullopt;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

bool StaticSite::PlainSegments(std::string_view path) {
    std::size_t start = 0;
    // The <= gives a trailing slash one more round: for "a/" start reaches 2, the size, and the
    // empty last segment is refused. An empty path is refused the same way.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // No empty, hidden, parent or current segments, and nothing a file system reads specially.
        if (segment.empty() || segment.front() == '.') return false;
        for (char c : segment) {
            // Without the cast, bytes of UTF-8 names could be negative where char is signed, and
            // would count as control characters.
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
        }
        start = end + 1;
    }
    return true;
}

std::string StaticSite::ContentType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json; charset=utf-8"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".css", "text/css; charset=utf-8"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // The match is exact in case, so ".PNG" gets the fallback type.
    auto found = types.find(file.extension().string());
    return found != types.end() ? found->second : "application/octet-stream";
}

std::optional<std::string> StaticSite::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // An empty file sets the fail bit on content and not on in, so it comes back as an empty
    // string, not as nullopt.
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool StaticSite::CompressedOnTheWay(const std::string& type) {
    for (const char* compressed : {"text/", "application/javascript", "application/json", "image/svg+xml"}) {
        // Searching backwards from position 0 tests the prefix only, so "text/css; charset=utf-8"
        // matches "text/", while application/wasm matches nothing and may use its .gz file.
        if (type.rfind(compressed, 0) == 0) return true;
    }
    return false;
}

bool StaticSite::AcceptsGzip(const httplib::Request& request) {
    const std::string accepted = request.get_header_value("Accept-Encoding");
    std::size_t at = accepted.find("gzip");
    if (at == std::string::npos) return false;
    // "gzip;q=0" turns it down.
    std::size_t end = accepted.find(',', at);
    std::string entry = accepted.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Spaces go first so that "gzip; q=0" is recognized as well.
    entry.erase(std::remove(entry.begin(), entry.end(), ' '), entry.end());
    // "gzip;q=0.5" also contains ";q=0", so the second test lets it through.
    return entry.find(";q=0") == std::string::npos || entry.find(";q=0.") != std::string::npos;
}

void StaticSite::NotFound(httplib::Response& response) {
    response.status = 404;
    // Keeps caches from holding on to the 404 after the file appears.
    response.set_header("Cache-Control", "no-store");
    response.set_content("not found\n", "text/plain; charset=utf-8");
}

}  // namespace bwserver
