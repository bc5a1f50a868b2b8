#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orrin {

// The backend's base URLs, one environment per service, from the settings asset "Url"
// (Resources/Url.json). A service without a URL of its own uses `_default`; when that is empty too, the
// fallback base set by the app (the embedded server's address) is used.
class Url {
  public:
    enum class RunningPlatform { Android, IOS };

    // The URLs of one platform: `_testing` while `_testMode` is on, else `_production`.
    struct Platform {
        bool _testMode = false;
        std::string _production;
        std::string _testing;

        const std::string& BaseUrl() const { return _testMode ? _testing : _production; }
        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            visit("_testMode", self._testMode);
            visit("_production", self._production);
            visit("_testing", self._testing);
        }
    };

    // One service's URLs on every platform.
    struct Environment {
        Platform _android;
        Platform _ios;

        const std::string& BaseUrl(RunningPlatform platform) const {
            return platform == RunningPlatform::IOS ? _ios.BaseUrl() : _android.BaseUrl();
        }
        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            visit("_android", self._android);
            visit("_ios", self._ios);
        }
    };

    Environment _user;
    Environment _general;
    Environment _history;
    Environment _takeover;
    Environment _present;
    Environment _save;
    Environment _feedBack;
    Environment _incentive;
    Environment _default;

    // The asset, loaded on first use. A missing or broken asset is logged and leaves every URL empty.
    static Url& Instance();
    // Replaces the loaded settings (tests, or a build that brings its own).
    static void SetInstance(const Url& url);
    // Forgets the loaded settings; the next Instance() reads the asset again.
    static void Unload();
    // Reads the settings from the asset's JSON text; throws eng::JsonRecord::Error when it is broken.
    static Url FromText(std::string_view text);

    // Used when neither a service nor `_default` has a URL; empty to have none.
    static void SetFallbackBase(std::string base);
    static const std::string& FallbackBase();
    static void SetRunningPlatform(RunningPlatform platform);

    std::string User(std::string_view add) const { return Build(_user, "/User/", add); }
    std::string General(std::string_view add) const { return Build(_general, "/General/", add); }
    std::string History(std::string_view add) const { return Build(_history, "/History/", add); }
    std::string Takeover(std::string_view add) const { return Build(_takeover, "/Takeover/", add); }
    std::string Present(std::string_view add) const { return Build(_present, "/Present/", add); }
    std::string Save(std::string_view add) const { return Build(_save, "/Save/", add); }
    std::string FeedBack(std::string_view add) const { return Build(_feedBack, "/FeedBack/", add); }
    std::string Incentive(std::string_view add) const { return Build(_incentive, "/Incentive/", add); }
    std::string InstallReferrer(std::string_view add) const {
        return Build(_default, "/InstallReferrer/", add);
    }

    // The base URL a service resolves to, empty when none is configured anywhere (the builders then
    // return a bare path, which fails as a request rather than hanging its caller).
    std::string BaseUrl(const Environment& environment) const;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("_user", self._user);
        visit("_general", self._general);
        visit("_history", self._history);
        visit("_takeover", self._takeover);
        visit("_present", self._present);
        visit("_save", self._save);
        visit("_feedBack", self._feedBack);
        visit("_incentive", self._incentive);
        visit("_default", self._default);
    }

  private:
    std::string Build(const Environment& environment, std::string_view path, std::string_view add) const;
    static Url Load();
    static std::optional<Url>& Loaded();
};

}  // namespace Orrin
