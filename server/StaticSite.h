#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
class Server;
}  // namespace httplib

namespace bwserver {

// Serves the browser build of the game from one folder on the API's own origin: the page, its script,
// WebAssembly and data with their types, a gzip body when the folder holds FILE.gz beside FILE (text is
// compressed by the HTTP layer as it goes), and cache
// headers (files asked for with a version query are kept for a year, everything else is revalidated).
// Only plain paths below the folder are served; anything else is refused.
class StaticSite {
  public:
    explicit StaticSite(std::filesystem::path root);

    // Adds the GET routes for every path the API does not take; call after the API routes.
    void Install(httplib::Server& server) const;
    void Serve(const httplib::Request& request, httplib::Response& response) const;

    // The file for a request path, when it is a plain path to a regular file inside the folder.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;
    static std::string ContentType(const std::filesystem::path& file);

  private:
    static bool PlainSegments(std::string_view path);
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    static bool AcceptsGzip(const httplib::Request& request);
    static bool CompressedOnTheWay(const std::string& type);
    static void NotFound(httplib::Response& response);

    std::filesystem::path root_;
};

}  // namespace bwserver
