#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/UrlQuery.h"

namespace eng {
class HttpRequest;
}

namespace Orrin {

// The web analytics client: screen views and events sent as Measurement Protocol (version 1) hits,
// one form post per hit, with the install referrer's campaign parameters added. Its settings are the
// asset "GoogleAnalytics" in the app's resources.
class GoogleAnalytics {
  public:
    // The property's tracking identifiers, one per environment.
    struct Environment {
        std::string editor;
        std::string android;
        std::string ios;

        const std::string& Id() const { return android; }
        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            visit("editor", self.editor);
            visit("android", self.android);
            visit("ios", self.ios);
        }
    };

    // A hit's form fields, in the order they are sent.
    using Post = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* DeviceUniqueIdentifierKey = "AnalyticsDeviceIdentifierSave";
    static constexpr const char* QueueTime = "2500";

    // The collection endpoint; empty posts to "/collect" on the backend in use.
    std::string _url;
    Environment _trackingId;
    std::string _applicationName;
    std::string _applicationId;

    // The asset, loaded on first use; throws std::runtime_error when the resources have none.
    static GoogleAnalytics& Instance();
    // Replaces the loaded settings (tests, or a build that brings its own).
    static void SetInstance(const GoogleAnalytics& settings);
    // Forgets the loaded settings; the next Instance() reads the asset again.
    static void Unload();

    // The installation's client identifier, made and stored on first use.
    static std::string DeviceUniqueIdentifier();

    // Where hits are posted: `_url`, else the backend's base URL + "/collect"; empty when neither is known.
    static std::string CollectUrl();

    static void LogScreen(const std::string& screenName);
    static void LogEvent(const std::string& eventName, const std::string& description);
    // An event of play with its label (`el`: the stage number, a gift kind) and amount (`ev`).
    static void LogEvent(const std::string& eventName, const std::string& description,
                         const std::string& label, std::optional<long long> value);

    // The hits as they are posted (before the campaign fields).
    static Post ScreenViewFields(const std::string& screenName);
    static Post EventFields(const std::string& eventName, const std::string& description,
                            const std::string& label = {}, std::optional<long long> value = {});
    // A copy of `post` with the stored referrer's campaign fields applied.
    static Post AddQuery(const Post& post, const std::optional<UrlQuery::Pairs>& query);
    // "key:value\n" for each (key, value) pair of the list, for the log lines; a missing key reads "null".
    static std::string Joint(const std::vector<std::optional<std::string>>& keyPair);
    // The first escaping of a field's value (UTF-8 percent-encoding).
    static std::string Escape(std::string_view text);

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("_url", self._url);
        visit("_trackingId", self._trackingId);
        visit("_applicationName", self._applicationName);
        visit("_applicationId", self._applicationId);
    }

  private:
    static constexpr const char* CollectPath = "/collect";

    // True when hits have somewhere to go; the first time they have not, one log line says so.
    static bool Sending();
    static Post CommonFields(const char* hitType);
    static void Send(Post fields, std::vector<std::optional<std::string>> describe);
};

}  // namespace Orrin
