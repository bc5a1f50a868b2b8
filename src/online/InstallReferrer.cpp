/*
 * Obtains the install referrer, stores it in the preferences and registers it with the backend.
 * Initialize starts the chain: GetReferrer creates a named receiver, the platform source answers
 * it with a text message, StoreAnswer splits and saves that message, and the saved values go on to
 * Register. The accessors read the preference store alone, so what they return depends on an
 * answer having been stored.
 */
#include "online/InstallReferrer.h"

#include <charconv>
#include <exception>

#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/platform/InstallReferrerSource.h"
#include "engine/platform/PlatformServices.h"
#include "online/Guid.h"
#include "online/InstallReferrerReceiver.h"
#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

namespace {

std::optional<std::int64_t> ParseTime(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one integer: "12a", " 12" and an empty text all give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::int64_t StoredTime(const char* key) {
    // A stored text that is not a number reads as 0, so callers cannot tell it from a real zero.
    return ParseTime(eng::Prefs::Current().GetString(key)).value_or(0);
}

// The referrer's parameters: as they stand, or once decoded when the whole text was escaped.
std::optional<UrlQuery::Pairs> ParametersOf(const std::string& referrer) {
    if (referrer.empty()) return std::nullopt;
    // The raw text is tried first because decoding too early would turn an escaped & inside a
    // value into a separator. A fully escaped "a%3D1%26b%3D2" has no separators yet and needs the
    // decoding below.
    UrlQuery::Pairs pairs = UrlQuery::Parse(referrer);
    if (UrlQuery::HasNamedPair(pairs)) return pairs;
    pairs = UrlQuery::Parse(UrlQuery::Decode(referrer));
    if (UrlQuery::HasNamedPair(pairs)) return pairs;
    return std::nullopt;
}

}  // namespace

bool InstallReferrer::IsRegistered() {
    return eng::Prefs::Current().GetInt(IsRegisteredKey, 0) == 1;
}

void InstallReferrer::SetIsRegistered(bool registered) {
    eng::Prefs& prefs = eng::Prefs::Current();
    prefs.SetInt(IsRegisteredKey, registered ? 1 : 0);
    // Flushed at once so that the mark does not wait for a later save.
    prefs.Flush();
}

std::string InstallReferrer::Referrer() {
    return eng::Prefs::Current().GetString(ReferrerKey);
}

std::int64_t InstallReferrer::Click() {
    return StoredTime(ClickKey);
}

std::int64_t InstallReferrer::Begin() {
    return StoredTime(BeginKey);
}

std::optional<UrlQuery::Pairs> InstallReferrer::Query() {
    eng::Prefs& prefs = eng::Prefs::Current();
    // Tells an answer without named parameters, which has no key, from one whose parameters were
    // saved.
    if (!prefs.HasKey(QueryKey)) return std::nullopt;
    return UrlQuery::Parse(prefs.GetString(QueryKey));
}

bool InstallReferrer::StoreAnswer(const std::string& message) {
    // The times are the last two parts, so a comma inside the referrer text does not shift them.
    const size_t beginComma = message.rfind(',');
    // A comma at position 0 is ruled out first, because beginComma - 1 would wrap around and make
    // rfind search the whole text.
    const size_t clickComma = beginComma == std::string::npos || beginComma == 0
                                  ? std::string::npos
                                  : message.rfind(',', beginComma - 1);
    if (clickComma == std::string::npos) {
        eng::Log::Error("Orrin.InstallReferrer.GetReferrer : 不正な応答 (" + std::to_string(message.size()) +
                        " 文字)");
        return false;
    }
    // For "a=1,b,5,9" the commas at 5 and 7 are used, giving referrer "a=1,b", click 5 and begin
    // 9.
    const auto click =
        ParseTime(std::string_view(message).substr(clickComma + 1, beginComma - clickComma - 1));
    const auto begin = ParseTime(std::string_view(message).substr(beginComma + 1));
    // Both times are checked before anything is written, so a malformed message leaves the earlier
    // stored answer intact.
    if (!click || !begin) {
        eng::Log::Error("Orrin.InstallReferrer.GetReferrer : 時刻が数値ではありません");
        return false;
    }
    const std::string referrer = message.substr(0, clickComma);
    eng::Prefs& prefs = eng::Prefs::Current();
    prefs.SetString(ReferrerKey, referrer);
    prefs.SetString(ClickKey, std::to_string(*click));
    prefs.SetString(BeginKey, std::to_string(*begin));
    if (auto parameters = ParametersOf(referrer)) {
        prefs.SetString(QueryKey, UrlQuery::Write(*parameters));
    } else {
        // Otherwise the parameters of an earlier answer would stay beside the new referrer.
        prefs.DeleteKey(QueryKey);
    }
    prefs.Flush();
    return true;
}

void InstallReferrer::Initialize(const std::string& generate_id) {
    // Being offline returns before the mark is set, so a later call can still try.
    if (IsRegistered() || !eng::Services().installReferrer->HasNetwork()) return;
    // Set before asking, so another Initialize during the wait stops at the check above.
    SetIsRegistered(true);
    GetReferrer([generate_id](const std::string& referrer, std::int64_t click, std::int64_t begin,
                              const std::optional<UrlQuery::Pairs>&) {
        Register(generate_id, referrer, click, begin);
    });
}

void InstallReferrer::GetReferrer(ReferrerResult result) {
    // The source finds its target by name alone, so the GUID keeps the receivers of overlapping
    // requests apart.
    const std::string name = "InstallReferrerReceiver_" + Guid::NewText();
    // The receiver has to exist before the source is asked, since a source may answer before its
    // call returns, as the desktop one does.
    InstallReferrerReceiver::Create(name, [result = std::move(result)](const std::string& message) {
        if (!StoreAnswer(message)) return;
        // The values are read back from the store, so the action sees what the accessors return.
        // After a rejected message it is not called.
        if (result) result(Referrer(), Click(), Begin(), Query());
    });
    try {
        eng::Services().installReferrer->GetReferrer(name, "OnReceive");
    } catch (const std::exception& error) {
        eng::Log::Info(std::string("Orrin.InstallReferrer.GetReferrer : ") + error.what());
        // After a throw the receiver may still be waiting for an answer, so it is removed here;
        // the lookup allows for one already gone.
        if (eng::Object* receiver = eng::Object::FindObject(name)) eng::Object::Destroy(receiver);
    }
}

void InstallReferrer::Register(const std::string& generate_id, const std::string& referrer,
                               std::int64_t click, std::int64_t begin) {
    // An empty id ends the call quietly, with no request and neither log line.
    if (generate_id.empty()) return;
    Json::JsonController<Json::JsonBase>(
        Url::Instance().InstallReferrer("Register"),
        [](const Json::JsonBase&) {
            // Sets the mark for callers that reach Register without Initialize; after Initialize
            // it repeats the same value.
            SetIsRegistered(true);
            eng::Log::Info("リファラ登録成功");
        },
        [] { eng::Log::Error("通信失敗"); },
        {"generate_id", generate_id, "referrer", referrer, "click", std::to_string(click), "begin",
         std::to_string(begin)});
}

}  // namespace Orrin
