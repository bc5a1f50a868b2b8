/*
 * Builds analytics hits as lists of form fields and hands them to GoogleAnalyticsThread for
 * posting. A log call first checks through Sending that an endpoint is known, then assembles the
 * common and hit-specific fields, and Send adds the campaign fields and a callback that logs the
 * outcome. Settings live in one shared optional that is filled on first use. Exceptions raised
 * along the way are caught in the log calls and written to the log, so callers in the game do not
 * have to handle them.
 */
#include "analytics/GoogleAnalytics.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/GoogleAnalyticsThread.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/JsonRecord.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "online/DeviceIdentifierCustom.h"
#include "online/InstallReferrer.h"
#include "online/Url.h"

namespace Orrin {

namespace {

// Function-local storage, so the settings exist whenever they are first asked for, whatever the
// order of static initialisation.
std::optional<GoogleAnalytics>& Loaded() {
    static std::optional<GoogleAnalytics> loaded;
    return loaded;
}

bool& DisabledLogged() {
    static bool logged = false;
    return logged;
}

GoogleAnalytics LoadAsset() {
    std::optional<std::string> text = eng::Resources::LoadText("GoogleAnalytics");
    if (!text)
        throw std::runtime_error(
            "GoogleAnalytics : 解析の設定ファイル GoogleAnalytics がリソースにありません");
    try {
        return eng::JsonRecord::Parse<GoogleAnalytics>(*text);
    } catch (const eng::JsonRecord::Error& error) {
        throw std::runtime_error(std::string("GoogleAnalytics : 設定ファイルを読めません : ") + error.what());
    }
}

// Overwrites a field in place, keeping its position, or appends it when the name is new. This way
// a campaign value never produces the same field twice.
void Put(GoogleAnalytics::Post& post, const std::string& name, std::string value) {
    auto field = std::find_if(post.begin(), post.end(), [&](const auto& f) { return f.first == name; });
    if (field != post.end()) {
        field->second = std::move(value);
    } else {
        post.emplace_back(name, std::move(value));
    }
}

void Remove(GoogleAnalytics::Post& post, const std::string& name) {
    std::erase_if(post, [&](const auto& f) { return f.first == name; });
}

struct CampaignField {
    const char* parameter;
    const char* field;
    const char* whenEmpty;  // null: an empty value removes the field
};

// Maps referrer parameters to hit fields. Source, medium and campaign have a substitute text for
// an empty value; term and content are dropped instead.
constexpr CampaignField kCampaignFields[] = {
    {"utm_source", "cs", "(direct)"}, {"utm_medium", "cm", "(none)"}, {"utm_campaign", "cn", "(not set)"},
    {"utm_term", "ck", nullptr},      {"utm_content", "cc", nullptr},
};

}  // namespace

GoogleAnalytics& GoogleAnalytics::Instance() {
    // If loading throws, the optional stays empty and the next call tries the asset again.
    if (!Loaded()) Loaded() = LoadAsset();
    return *Loaded();
}

void GoogleAnalytics::SetInstance(const GoogleAnalytics& settings) {
    Loaded() = settings;
    // New settings may lack an endpoint too, so the notice is allowed to appear once more.
    DisabledLogged() = false;
}

void GoogleAnalytics::Unload() {
    Loaded().reset();
    DisabledLogged() = false;
}

std::string GoogleAnalytics::DeviceUniqueIdentifier() {
    return DeviceIdentifierCustom::DeviceIdentifier();
}

std::string GoogleAnalytics::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // The unsigned conversion matters for bytes above 127: where char is signed they would be
        // negative and index outside the hex digits. A space becomes %20, and the two UTF-8 bytes
        // of é become %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

// The fields shared by both hit types. It reads the settings through Instance, so it throws when
// the asset is missing or unreadable.
GoogleAnalytics::Post GoogleAnalytics::CommonFields(const char* hitType) {
    const GoogleAnalytics& settings = Instance();
    return {{"v", "1"},
            {"ul", Escape(eng::Services().device->SystemLanguage())},
            {"t", hitType},
            {"sr", std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height())},
            {"an", Escape(settings._applicationName)},
            {"tid", settings._trackingId.Id()},
            {"aid", settings._applicationId},
            {"cid", Escape(DeviceUniqueIdentifier())},
            {"av", eng::Services().device->AppVersion()},
            {"qt", QueueTime}};
}

GoogleAnalytics::Post GoogleAnalytics::ScreenViewFields(const std::string& screenName) {
    Post post = CommonFields("screenview");
    post.emplace_back("cd", Escape(screenName));
    return post;
}

GoogleAnalytics::Post GoogleAnalytics::EventFields(const std::string& eventName,
                                                   const std::string& description, const std::string& label,
                                                   std::optional<long long> value) {
    Post post = CommonFields("event");
    post.emplace_back("ec", Escape(eventName));
    post.emplace_back("ea", Escape(description));
    // An empty label leaves out the field altogether. The value is tested for presence, not for
    // being non-zero, so an amount of 0 is still sent. AdVideo's call, with a spot as label and no
    // value, yields ec=Ad, ea=Video and el, but no ev.
    if (!label.empty()) post.emplace_back("el", Escape(label));
    if (value) post.emplace_back("ev", std::to_string(*value));
    return post;
}

// Applies the pairs in order, so a later one wins over an earlier one for the same field. For
// example, utm_source=news sets cs to news, an empty utm_source sets cs to the escaped "(direct)",
// and an empty utm_term removes ck.
GoogleAnalytics::Post GoogleAnalytics::AddQuery(const Post& post,
                                                const std::optional<UrlQuery::Pairs>& query) {
    Post result = post;
    if (!query) return result;
    for (const auto& [name, value] : *query) {
        const CampaignField* known = nullptr;
        for (const CampaignField& field : kCampaignFields)
            if (name == field.parameter) known = &field;
        // A name that is not in the table is used as the field name itself.
        const std::string field = known ? known->field : name;
        if (field.empty()) continue;
        if (!value.empty()) {
            Put(result, field, Escape(value));
        } else if (known && known->whenEmpty) {
            Put(result, field, Escape(known->whenEmpty));
        } else {
            Remove(result, field);
        }
    }
    return result;
}

std::string GoogleAnalytics::Joint(const std::vector<std::optional<std::string>>& keyPair) {
    std::string text;
    // Steps by two, since keys and values alternate. In a list of odd length the last key gets an
    // empty value: a, 1, b gives the lines "a:1" and "b:".
    for (size_t i = 0; i < keyPair.size(); i += 2) {
        text += keyPair[i].value_or("null") + ":";
        if (i + 1 < keyPair.size()) text += keyPair[i + 1].value_or("");
        text += "\n";
    }
    return text;
}

std::string GoogleAnalytics::CollectUrl() {
    // Instance is asked first, so a missing asset throws here even when the backend's URL is
    // known.
    if (!Instance()._url.empty()) return Instance()._url;
    Url& url = Url::Instance();
    const std::string base = url.BaseUrl(url._default);
    return base.empty() ? std::string() : base + CollectPath;
}

bool GoogleAnalytics::Sending() {
    if (!CollectUrl().empty()) return true;
    // Logged once until SetInstance or Unload clears the flag; otherwise each hit without an
    // endpoint would add a line.
    if (!DisabledLogged()) eng::Log::Info("GoogleAnalytics : 送信先が設定されていないため送信しません");
    DisabledLogged() = true;
    return false;
}

void GoogleAnalytics::LogScreen(const std::string& screenName) {
    try {
        // Checked inside the try block, because looking up the endpoint may load the settings and
        // throw.
        if (!Sending()) return;
        Send(ScreenViewFields(screenName), {"title", screenName});
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
    }
}

void GoogleAnalytics::LogEvent(const std::string& eventName, const std::string& description) {
    try {
        if (!Sending()) return;
        Send(EventFields(eventName, description), {"eventName", eventName, "description", description});
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
    }
}

void GoogleAnalytics::LogEvent(const std::string& eventName, const std::string& description,
                               const std::string& label, std::optional<long long> value) {
    try {
        if (!Sending()) return;
        // The log description lists label and value even when the hit omits them; they then appear
        // with nothing after the colon.
        Send(EventFields(eventName, description, label, value),
             {"eventName", eventName, "description", description, "label", label, "value",
              value ? std::to_string(*value) : std::string()});
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
    }
}

void GoogleAnalytics::Send(Post fields, std::vector<std::optional<std::string>> describe) {
    // Campaign fields are added here rather than in the builders, so ScreenViewFields and
    // EventFields return the plain hit.
    fields = AddQuery(fields, InstallReferrer::Query());
    GoogleAnalyticsThread::Send(
        CollectUrl(), std::move(fields), [describe = std::move(describe)](const eng::HttpRequest& request) {
            std::vector<std::optional<std::string>> line = {"url", request.Url(), "text", request.Body()};
            // Entries are added in pairs to keep keys and values aligned for Joint. The error goes
            // ahead of the hit's own description.
            if (request.HasError()) line.insert(line.end(), {"error", request.Error()});
            line.insert(line.end(), describe.begin(), describe.end());
            if (request.HasError()) {
                eng::Log::Error(Joint(line));
            } else {
                eng::Log::Info(Joint(line));
            }
        });
}

}  // namespace Orrin
