/*
 * Fetches the ad list at start, settles which list is in force and draws entries from it by
 * weighted chance. StartUp launches two routines on a persistent object: LoadList tries the
 * server, then the saved reply, then the built-in list, while UploadAdvertisingId sends the
 * device's identifier until one upload has succeeded. The status and the list are shared by the
 * whole process, and LoadList settles both before it runs OnLoaded. Pointers handed out by AdView,
 * Parameters and Judge lead into that list, so they go stale once it is replaced or reset.
 */
#include "ads/AdManager.h"

#include <optional>

#include "ads/AdThread.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/net/JsonRecord.h"
#include "engine/platform/AdvertisingIdClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/Url.h"

namespace Orrin::Ad {

namespace {

// A function-local static is built on the first call, so the settings work whatever order other
// static objects start in.
std::optional<AdManager>& LoadedSettings() {
    static std::optional<AdManager> settings;
    return settings;
}

AdStatus status = AdStatus::Loading;
std::unique_ptr<AdInformation> adView;

AdManager LoadSettings() {
    AdManager settings;
    std::optional<std::string> text = eng::Resources::LoadText("Ad/AdManager");
    if (!text) {
        eng::Log::Error("AdManager: 設定 \"Ad/AdManager\" がない");
        return settings;
    }
    try {
        eng::JsonRecord::Read(eng::JsonRecord::ParseText(*text), settings);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AdManager: 設定を読めない : ") + error.what());
        // Reading may have filled some fields before it threw, so fresh defaults are returned
        // instead of a half-read mix.
        return AdManager{};
    }
    return settings;
}

// The base of the ad server's URLs: the asset's, else the app's own backend.
std::string BaseUrl() {
    const std::string& own = AdManager::Instance()._environment.url();
    return own.empty() ? Orrin::Url::FallbackBase() : own;
}

}  // namespace

std::function<void(AdInformation*)> AdManager::OnLoaded;

AdManager& AdManager::Instance() {
    if (!LoadedSettings()) LoadedSettings() = LoadSettings();
    return *LoadedSettings();
}

void AdManager::SetInstance(const AdManager& settings) {
    LoadedSettings() = settings;
}

AdStatus AdManager::GetAdStatus() {
    return status;
}

void AdManager::SetAdStatus(AdStatus value) {
    status = value;
}

AdInformation* AdManager::AdView() {
    return adView.get();
}

void AdManager::SetAdView(std::unique_ptr<AdInformation> information) {
    adView = std::move(information);
}

std::vector<AdParameter>* AdManager::Parameters() {
    return Usable(adView.get()) ? &adView->adList : nullptr;
}

std::string AdManager::LastData() {
    return eng::Prefs::Current().GetString(LastDataKey);
}

void AdManager::SetLastData(const std::string& text) {
    eng::Prefs::Current().SetString(LastDataKey, text);
    eng::Prefs::Current().Flush();
}

std::string AdManager::AdvertisingId() {
    return eng::Services().advertisingId->GetId();
}

AdParameter* AdManager::Judge(int spot) {
    return Judge(spot, adView.get());
}

// Draws once for each matching entry against the percentage not yet claimed, so every share counts
// against the full 100. With shares of 30 and 50, the first wins when a draw from 0 to 100 is at
// most 30; otherwise the second wins when a draw from 0 to 70 is at most 50, which is 50 percent
// overall, and the last 20 percent gives null. Matching shares should not total more than 100:
// with 80 and 50, the second would get only the remaining 20.
AdParameter* AdManager::Judge(int spot, AdInformation* adInfomation) {
    if (!Usable(adInfomation)) return nullptr;
    float remaining = 100.f;
    for (AdParameter& entry : adInfomation->adList) {
        // Entries skipped here leave the remaining percentage untouched, so shares only have to
        // add up among the entries that match.
        if (!entry.active || entry.spot != spot || entry.platform != platform || !entry.JudgeLanguage())
            continue;
        const float draw = eng::Random::Shared().Range(0.f, remaining);
        if (draw <= static_cast<float>(entry.percent)) return &entry;
        remaining -= static_cast<float>(entry.percent);
    }
    return nullptr;
}

void AdManager::StartUp() {
    eng::Object* host = eng::Object::Create("Ad Thread");
    eng::Object::DontDestroyOnLoad(host);
    AdThread* thread = host->AddComponent<AdThread>();
    const std::string base = BaseUrl();
    thread->StartRoutine(LoadList(base + "/Ad/GetAdList"));
    thread->StartRoutine(UploadAdvertisingId(base + "/Ad/InsertAdvertisingId", AdvertisingId()));
}

void AdManager::ResetState() {
    status = AdStatus::Loading;
    adView.reset();
    OnLoaded = nullptr;
}

// The address is taken by value because the routine resumes in later frames, when the caller's
// temporary string is gone.
eng::Routine AdManager::LoadList(std::string url) {
    std::shared_ptr<const eng::HttpRequest> request = eng::Services().http->Get(url);
    // The request moves on through AdThread::Update, which polls the HTTP client each frame.
    co_await eng::Until([request] { return request->IsDone(); });
    std::string line = "AdManager Url : " + url;
    if (!request->HasError()) {
        const std::string& text = request->Body();
        line += "\n" + text;
        adView = Parse(text);
        // A reply that cannot be read must not replace the good list kept from an earlier run.
        if (!text.empty() && adView) SetLastData(text);
        eng::Log::Info(line);
    } else {
        eng::Log::Error(line + "\n" + request->Error());
    }
    // A readable but empty list counts as unusable too, so it also falls through to the saved
    // reply and then to the defaults.
    if (!Usable(adView.get()) && Instance()._useLastData) {
        const std::string last = LastData();
        if (!last.empty()) adView = Parse(last);
    }
    if (!Usable(adView.get()) && !Instance()._useDefaultData.empty()) {
        adView = std::make_unique<AdInformation>(AdInformation{Instance()._useDefaultData});
    }
    status = adView ? AdStatus::Loaded : AdStatus::FailedToLoad;
    if (OnLoaded) OnLoaded(adView.get());
}

eng::Routine AdManager::UploadAdvertisingId(std::string url, std::string advertisingId) {
    std::string line = "AdManager Url : " + url + "\nAdManager advertisingId : " + advertisingId;
    const int stored = eng::Prefs::Current().GetInt(InsertAdvertisingIdKey, 0);
    // The stored 1 is written only after a successful upload, so a failed one is tried again at
    // the next StartUp.
    if (advertisingId.empty() || stored == 1) {
        eng::Log::Info(line + "\n" + std::to_string(stored));
        co_return;
    }
    eng::HttpForm form;
    form.Add("advertisingId", advertisingId);
    std::shared_ptr<const eng::HttpRequest> request = eng::Services().http->Post(url, form);
    co_await eng::Until([request] { return request->IsDone(); });
    if (!request->HasError()) {
        eng::Prefs::Current().SetInt(InsertAdvertisingIdKey, 1);
        eng::Prefs::Current().Flush();
        eng::Log::Info(line + "\nSuccess");
    } else {
        eng::Log::Error(line + "\nError : " + request->Error());
    }
}

std::unique_ptr<AdInformation> AdManager::Parse(const std::string& text) {
    try {
        auto information = std::make_unique<AdInformation>();
        eng::JsonRecord::Read(eng::JsonRecord::ParseText(text), *information);
        return information;
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AdManager: 広告リストを読めない : ") + error.what());
        return nullptr;
    }
}

bool AdManager::Usable(const AdInformation* information) {
    return information && !information->adList.empty();
}

}  // namespace Orrin::Ad
