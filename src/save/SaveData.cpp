/*
 * Gives typed access to the player's save in the preferences, with a default for each value not
 * yet stored. On top of the plain getters and setters it keeps a star digit per stage, the list of
 * released stages, and lives that refill with time. The refill has no timer: it is worked out from
 * a stored time whenever lives are read or changed, so some reads also write. ToServerData and
 * Restore turn the economy fields and the statistics into one backup text and back, matching them
 * by position.
 */
#include "save/SaveData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"
#include "save/DailyRecord.h"
#include "save/PlayStatistics.h"

namespace {

// A stored value is found only by its exact key, so changing one of these strings makes existing
// saves fall back to the default.
constexpr const char* kPublicIdKey = "SaveData.PublicIdKey";
constexpr const char* kLanguageKey = "SaveData.LanguageKey";
constexpr const char* kStarDataKey = "SaveData.StarDataKey";
constexpr const char* kInterstitialStageNumberKey = "InterstitialStageNumberSave";
constexpr const char* kBgmVolumeKey = "SoundManager.Volume.BgmKey";
constexpr const char* kSeVolumeKey = "SoundManager.Volume.SeKey";
constexpr const char* kRotationAutoResetKey = "RotationAutoResetSave";
constexpr const char* kWinGuardKey = "WinGuardSave";
constexpr const char* kDiamondKey = "DiamondSave";
constexpr const char* kItemShuffleKey = "ItemShuffleSave";
constexpr const char* kItemHintKey = "ItemHintSave";
constexpr const char* kItemStopKey = "ItemStopSave";
constexpr const char* kTimeOutSecondsKey = "TimeOutSecondsSave";
constexpr const char* kNoticeKey = "SaveData.NoticeKey";
constexpr const char* kNoticeReturnTimeKey = "NoticeReturnTimeSave";
constexpr const char* kStartVideoGiftUseKey = "StartHintGiftUseSave";
constexpr const char* kStartVideoGiftCountKey = "StartHintGiftCountSave";
constexpr const char* kStartVideoGiftCountMaxKey = "StartHintGiftCountMaxSave";
constexpr const char* kLifeKey = "SaveData.LifeKey";
constexpr const char* kLifeDateTimeKey = "SaveData.LifeDateTimeKey";
constexpr const char* kLifeMovieDateTimeKey = "SaveData.LifeMovieDateTimeKey";
constexpr const char* kReleaseStageKey = "SaveData.ReleaseStageKey";
constexpr const char* kLoginBonusGetDateKey = "LoginBonusGetDateSave";
constexpr const char* kContinuousLoginKey = "ContinuousLoginSave";
constexpr const char* kTotalLoginKey = "TotalLoginSave";
constexpr const char* kFirstLoginActionKey = "FirstLoginActionSave";
constexpr const char* kNameKey = "SaveData.NameKey";
constexpr const char* kFaceSetKey = "SaveData.FaceSetKey";
constexpr const char* kTableColorKey = "SaveData.TableColorKey";
constexpr const char* kLargeFacesKey = "SaveData.LargeFacesKey";

// Held in a function-local static so it exists at first use, whatever order other static objects
// are initialised in.
SaveData::LocalizationHooks& Localization() {
    static SaveData::LocalizationHooks hooks;
    return hooks;
}

std::function<void()>& VolumeListener() {
    static std::function<void()> listener;
    return listener;
}

eng::Prefs& Store() {
    return eng::Prefs::Current();
}

// Succeeds only when the whole text is a number in range, so an empty text, "12a" and an overflow
// all fail. After "12a" `out` already holds 12, so callers must not use it on false.
template <typename Number>
bool ParseDecimal(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

// Keeps empty pieces, because the backup fields are matched by position; an empty text gives one
// empty piece. The pieces are views and need the source text to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

int StarDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

int SaveData::ReadInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void SaveData::WriteInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

eng::DateTime SaveData::ReadDate(std::string_view key) {
    // A date never stored reads as MinValue, which the life refill treats as very long ago and the
    // backup writes as an empty field.
    if (!Store().HasKey(key)) return eng::DateTime::MinValue();
    return eng::DateTime::Parse(Store().GetString(key, ""));
}

void SaveData::WriteDate(std::string_view key, eng::DateTime value) {
    Store().SetString(key, value.ToString());
}

std::string SaveData::PublicId() {
    return Store().GetString(kPublicIdKey, "");
}
void SaveData::SetPublicId(std::string_view value) {
    Store().SetString(kPublicIdKey, value);
}

int SaveData::Language() {
    // The first read stores the choice made from the device's language, so a later change of the
    // device setting does not alter it.
    if (!Store().HasKey(kLanguageKey))
        WriteInt(kLanguageKey, eng::Services().device->SystemLanguage() == "Korean" ? 1 : 0);
    return ReadInt(kLanguageKey, 0);
}
void SaveData::SetLanguage(int value) {
    WriteInt(kLanguageKey, value);
}

std::string SaveData::StarData() {
    return Store().GetString(kStarDataKey, "");
}
void SaveData::SetStarData(std::string_view value) {
    Store().SetString(kStarDataKey, value);
}
int SaveData::InterstitialStageNumber() {
    return ReadInt(kInterstitialStageNumberKey, 1);
}
void SaveData::SetInterstitialStageNumber(int value) {
    WriteInt(kInterstitialStageNumberKey, value);
}

int SaveData::VolumeSwitch(std::string_view key) {
    float volume = Store().GetFloat(key, 1.f);
    // Converting NaN or infinity to int is undefined, so such a value reads as on. Finite values
    // are truncated: 0.5 reads as 0.
    if (!std::isfinite(volume)) return 1;
    return static_cast<int>(volume);
}

void SaveData::SetVolumeSwitch(std::string_view key, int value) {
    Store().SetFloat(key, static_cast<float>(value));
    // Runs after the value is stored, so a listener that reads the switches sees the new one.
    if (VolumeListener()) VolumeListener()();
}

int SaveData::BGMSwitch() {
    return VolumeSwitch(kBgmVolumeKey);
}
void SaveData::SetBGMSwitch(int value) {
    SetVolumeSwitch(kBgmVolumeKey, value);
}
int SaveData::SESwitch() {
    return VolumeSwitch(kSeVolumeKey);
}
void SaveData::SetSESwitch(int value) {
    SetVolumeSwitch(kSeVolumeKey, value);
}

int SaveData::RotationAutoReset() {
    return ReadInt(kRotationAutoResetKey, 1);
}
void SaveData::SetRotationAutoReset(int value) {
    WriteInt(kRotationAutoResetKey, value);
}
int SaveData::WinGuard() {
    return ReadInt(kWinGuardKey, 1);
}
void SaveData::SetWinGuard(int value) {
    WriteInt(kWinGuardKey, value);
}
int SaveData::CappedSum(int held, std::int64_t added) {
    // Clamped first, the addition cannot overflow 64 bits whatever was passed.
    const std::int64_t bound = std::int64_t{AmountCap} * 4;
    // The result is held between 0 and AmountCap: holding 5 and adding -20 gives 0, and a large
    // gift stops at the cap.
    const std::int64_t sum = std::int64_t{held} + std::clamp(added, -bound, bound);
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, AmountCap));
}

int SaveData::Diamond() {
    return ReadInt(kDiamondKey, 0);
}
void SaveData::SetDiamond(int value) {
    WriteInt(kDiamondKey, value);
}
int SaveData::ItemShuffle() {
    // Unlike diamonds, which start at 0, the three items read as 1 until something is stored.
    return ReadInt(kItemShuffleKey, 1);
}
void SaveData::SetItemShuffle(int value) {
    WriteInt(kItemShuffleKey, value);
}
int SaveData::ItemHint() {
    return ReadInt(kItemHintKey, 1);
}
void SaveData::SetItemHint(int value) {
    WriteInt(kItemHintKey, value);
}
int SaveData::ItemStop() {
    return ReadInt(kItemStopKey, 1);
}
void SaveData::SetItemStop(int value) {
    WriteInt(kItemStopKey, value);
}
int SaveData::TimeOutSeconds() {
    return ReadInt(kTimeOutSecondsKey, 10);
}
void SaveData::SetTimeOutSeconds(int value) {
    WriteInt(kTimeOutSecondsKey, value);
}
bool SaveData::Notice() {
    // Just the value 1 counts as on; any other stored number reads as off.
    return ReadInt(kNoticeKey, 1) == 1;
}
void SaveData::SetNotice(bool value) {
    WriteInt(kNoticeKey, value ? 1 : 0);
}
int SaveData::NoticeReturnTime() {
    return ReadInt(kNoticeReturnTimeKey, 432000);
}
void SaveData::SetNoticeReturnTime(int value) {
    WriteInt(kNoticeReturnTimeKey, value);
}
int SaveData::StartVideoGiftUse() {
    return ReadInt(kStartVideoGiftUseKey, 1);
}
void SaveData::SetStartVideoGiftUse(int value) {
    WriteInt(kStartVideoGiftUseKey, value);
}
int SaveData::StartVideoGiftCount() {
    return ReadInt(kStartVideoGiftCountKey, 0);
}
void SaveData::SetStartVideoGiftCount(int value) {
    WriteInt(kStartVideoGiftCountKey, value);
}
int SaveData::StartVideoGiftCountMax() {
    return ReadInt(kStartVideoGiftCountMaxKey, 10);
}
void SaveData::SetStartVideoGiftCountMax(int value) {
    WriteInt(kStartVideoGiftCountMaxKey, value);
}
int SaveData::Life() {
    return ReadInt(kLifeKey, 5);
}
void SaveData::SetLife(int value) {
    WriteInt(kLifeKey, value);
}
eng::DateTime SaveData::LifeDateTime() {
    return ReadDate(kLifeDateTimeKey);
}
void SaveData::SetLifeDateTime(eng::DateTime value) {
    WriteDate(kLifeDateTimeKey, value);
}
eng::DateTime SaveData::LifeMovieDateTime() {
    return ReadDate(kLifeMovieDateTimeKey);
}
void SaveData::SetLifeMovieDateTime(eng::DateTime value) {
    WriteDate(kLifeMovieDateTimeKey, value);
}
eng::DateTime SaveData::LoginBonusGetDate() {
    return ReadDate(kLoginBonusGetDateKey);
}
void SaveData::SetLoginBonusGetDate(eng::DateTime value) {
    WriteDate(kLoginBonusGetDateKey, value);
}
int SaveData::ContinuousLogin() {
    return ReadInt(kContinuousLoginKey, 0);
}
void SaveData::SetContinuousLogin(int value) {
    WriteInt(kContinuousLoginKey, value);
}
int SaveData::TotalLogin() {
    return ReadInt(kTotalLoginKey, 0);
}
void SaveData::SetTotalLogin(int value) {
    WriteInt(kTotalLoginKey, value);
}
int SaveData::FirstLoginAction() {
    return ReadInt(kFirstLoginActionKey, 0);
}
void SaveData::SetFirstLoginAction(int value) {
    WriteInt(kFirstLoginActionKey, value);
}
std::string SaveData::Name() {
    return Store().GetString(kNameKey, "");
}
void SaveData::SetName(std::string_view value) {
    Store().SetString(kNameKey, value);
}
int SaveData::FaceSet() {
    return ReadInt(kFaceSetKey, 0);
}
void SaveData::SetFaceSet(int value) {
    WriteInt(kFaceSetKey, value);
}
int SaveData::TableColor() {
    return ReadInt(kTableColorKey, 0);
}
void SaveData::SetTableColor(int value) {
    WriteInt(kTableColorKey, value);
}
int SaveData::LargeFaces() {
    return ReadInt(kLargeFacesKey, 0);
}
void SaveData::SetLargeFaces(int value) {
    WriteInt(kLargeFacesKey, value);
}

std::vector<int> SaveData::ReleaseStage() {
    std::vector<int> ids;
    std::string text = Store().GetString(kReleaseStageKey, "");
    // Without this return, Split would give one empty piece for a save with no released stages.
    if (text.empty()) return ids;
    for (std::string_view piece : Split(text, ',')) {
        int id = 0;
        // Unreadable pieces are dropped and the rest kept: "3,x,7" gives 3 and 7.
        if (ParseDecimal(piece, id)) ids.push_back(id);
    }
    return ids;
}

void SaveData::SetReleaseStageList(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    Store().SetString(kReleaseStageKey, text);
}

int SaveData::GetStar(int stageId) {
    std::string record = StarData();
    // The character at stageId - 1 is that stage's star count. A record shorter than the id means
    // the stage has none: in "320" stage 2 has 2 stars and stage 5 has 0.
    if (stageId < 1 || static_cast<int>(record.size()) < stageId) return 0;
    return StarDigit(record[stageId - 1]);
}

void SaveData::SetStar(int stageId, int num) {
    // Stars only go up, so a worse replay changes nothing, and a num of 0 or less is never
    // written.
    if (stageId < 1 || GetStar(stageId) >= num) return;
    std::string old = StarData();
    std::string record = old;
    size_t before = static_cast<size_t>(stageId - 1);
    if (record.size() < before) {
        // Fills the gap up to the stage with zeroes: 2 stars for stage 5 on "30" gives "3000" and
        // then "30002".
        record.append(before - record.size(), '0');
    } else {
        record.resize(before);
    }
    // Num must be a single digit, since a second character would move every later stage by one
    // place.
    record += std::to_string(num);
    // Puts back the stages after this one: 3 stars for stage 2 on "312" joins "3", "3" and "2"
    // into "332".
    if (old.size() > static_cast<size_t>(stageId)) record += old.substr(stageId);
    SetStarData(record);
    Store().Flush();
}

int SaveData::GetAllStar() {
    int total = 0;
    for (char c : StarData()) total += StarDigit(c);
    return total;
}

int SaveData::GetLastClearStage() {
    std::string record = StarData();
    // Searches from the end and passes over zeroes, so "30200" gives stage 3. A record without
    // stars gives 0.
    for (int i = static_cast<int>(record.size()) - 1; i >= 0; --i) {
        if (StarDigit(record[i]) > 0) return i + 1;
    }
    return 0;
}

bool SaveData::CheckReleaseStage(int id) {
    for (int released : ReleaseStage()) {
        if (released == id) return true;
    }
    return false;
}

void SaveData::SetReleaseStage(int id) {
    std::vector<int> ids = ReleaseStage();
    for (int released : ids) {
        // An id already in the list is not added again, and nothing is written or flushed for it.
        if (released == id) return;
    }
    ids.push_back(id);
    SetReleaseStageList(ids);
    Store().Flush();
}

void SaveData::SetLocalizationHooks(LocalizationHooks hooks) {
    Localization() = std::move(hooks);
}
void SaveData::SetVolumeListener(std::function<void()> listener) {
    VolumeListener() = std::move(listener);
}

void SaveData::SetLanguage() {
    LocalizationHooks& hooks = Localization();
    // Leaves before Language() is called, so without a start hook the device's language is not yet
    // stored as the player's choice.
    if (!hooks.start) return;
    std::vector<std::string> languages = hooks.languages ? hooks.languages() : std::vector<std::string>{};
    int language = Language();
    // The stored language is an index into the hook's list. An empty list or an index outside it
    // falls back to "Japanese".
    if (!languages.empty() && language >= 0 && language < static_cast<int>(languages.size())) {
        hooks.start(languages[language]);
    } else {
        hooks.start("Japanese");
    }
}

int SaveData::ElapsedSeconds(eng::DateTime from) {
    double seconds = (eng::DateTime::Now() - from).TotalSeconds();
    // A double outside int's range cannot be converted safely, so the result stops at the limits.
    // A MinValue date lies more than INT_MAX seconds back and gives INT_MAX; a time in the future
    // gives a negative number.
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::trunc(seconds));
}

// A stored time later than now (a device clock set back, or a time written by a wrong clock) counts
// as now and is stored so: the refill and the video's cool-down then run from here instead of waiting
// for the clock to catch up.
static eng::DateTime NotAfterNow(eng::DateTime stored, void (*store)(eng::DateTime)) {
    // The clock is read once, so the time stored and the time returned are the same.
    const eng::DateTime now = eng::DateTime::Now();
    if (stored <= now) return stored;
    store(now);
    return now;
}

eng::DateTime SaveData::LifeDateTimeNotAfterNow() {
    return NotAfterNow(LifeDateTime(), &SetLifeDateTime);
}

eng::DateTime SaveData::LifeMovieDateTimeNotAfterNow() {
    return NotAfterNow(LifeMovieDateTime(), &SetLifeMovieDateTime);
}

void SaveData::UpdateLife() {
    int life = Life();
    // At LifeMax or above there is nothing to refill. Returning here also keeps lives beyond the
    // maximum, which the cap below would otherwise cut.
    if (life > LifeMax - 1) return;
    int elapsed = ElapsedSeconds(LifeDateTimeNotAfterNow());
    // Less than one full period leaves the stored time alone, so waiting adds up over repeated
    // calls.
    if (elapsed < LifeRecoveryTime) return;
    // Each full period gives one life: 2 lives and two periods make 4, if LifeMax allows it. A
    // time never stored counts as INT_MAX seconds.
    life += elapsed / LifeRecoveryTime;
    if (life > LifeMax) life = LifeMax;
    SetLife(life);
    // Restarts the count; without it the same elapsed time would be paid out again on the next
    // call.
    SetLifeDateTime(eng::DateTime::Now());
}

int SaveData::GetLife() {
    // Lives due by now are credited first, so the caller does not see an outdated count.
    UpdateLife();
    Store().Flush();
    return Life();
}

void SaveData::AddLife(int add) {
    // The refill is settled against the old count before the change, so lives already earned are
    // not lost or counted after it.
    UpdateLife();
    int before = Life();
    // Added in 64 bits, so the check against INT_MAX works on the true sum. The result stops at 0
    // below but is not held to LifeMax, so gifts can go past it.
    long long sum = static_cast<long long>(before) + add;
    int life = sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
    SetLife(life);
    // The stored time is not kept up while lives are full. When a spend drops them below LifeMax,
    // waiting must start now, or the old time would refill them at once.
    if (before > LifeMax - 1 && life <= LifeMax - 1) SetLifeDateTime(eng::DateTime::Now());
    Store().Flush();
}

int SaveData::GetLifeRecoveryRestTime() {
    // Based on the stored time alone, whatever the number of lives. The subtraction is done in 64
    // bits because the elapsed seconds can reach either limit of int; once the period has passed
    // the result is 0.
    long long rest = static_cast<long long>(LifeRecoveryTime) - ElapsedSeconds(LifeDateTimeNotAfterNow());
    return rest < 0 ? 0 : static_cast<int>(std::min<long long>(rest, INT_MAX));
}

int SaveData::GetLifeMovieRestTime() {
    long long rest = static_cast<long long>(LifeMovieTime) - ElapsedSeconds(LifeMovieDateTimeNotAfterNow());
    return rest < 0 ? 0 : static_cast<int>(std::min<long long>(rest, INT_MAX));
}

eng::DateTime SaveData::ConvertDateTime(std::string_view text) {
    int64_t ticks = 0;
    // Zero, empty or damaged text must not stop a restore, so a field that is not a whole number
    // becomes MinValue.
    if (!ParseDecimal(text, ticks)) return eng::DateTime::MinValue();
    // A tick count outside the calendar reads as the minimum, like any other unreadable date.
    return eng::DateTime::TryFromTicks(ticks).value_or(eng::DateTime::MinValue());
}

std::string SaveData::ToServerData() {
    // An unset date is sent as an empty field, which Restore skips, so the local date stays as it
    // is.
    auto ticks = [](eng::DateTime value) {
        return value == eng::DateTime::MinValue() ? std::string() : std::to_string(value.Ticks());
    };
    // The order is the backup's format: Restore picks the setter by index, so a field moved here
    // must move there too.
    std::vector<std::string> fields = {
        std::to_string(Diamond()),
        std::to_string(ItemShuffle()),
        std::to_string(ItemHint()),
        std::to_string(ItemStop()),
        std::to_string(StartVideoGiftCount()),
        std::to_string(Life()),
        ticks(LifeDateTime()),
        ticks(LifeMovieDateTime()),
        ticks(LoginBonusGetDate()),
        std::to_string(ContinuousLogin()),
        std::to_string(TotalLogin()),
        std::to_string(FirstLoginAction()),
    };
    // The statistics and the daily record follow the twelve economy fields, the per-stage list last and
    // cut to what the backend takes; a reader of the twelve fields alone passes over them.
    fields.push_back(PlayStatistics::TotalsText());
    fields.push_back(DailyRecord::Text());
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? splitter : "") + fields[i];
    // This last splitter sets the stage list apart as the fifteenth piece, and is there even when
    // the list is empty.
    text += splitter;
    // The sizes are unsigned, so the comparison keeps room at 0 where the subtraction would wrap
    // round to a huge number.
    const size_t room = text.size() < BackupDataLimit ? BackupDataLimit - text.size() : 0;
    return text + PlayStatistics::StagesText(room);
}

void SaveData::Restore(std::string_view data) {
    using IntSetter = void (*)(int);
    // Indexed by the field's place in ToServerData. The three null entries at 6 to 8 are the
    // dates, which the loop sends to dateFields instead; calling them would crash.
    const IntSetter intFields[] = {SetDiamond,
                                   SetItemShuffle,
                                   SetItemHint,
                                   SetItemStop,
                                   SetStartVideoGiftCount,
                                   SetLife,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   SetContinuousLogin,
                                   SetTotalLogin,
                                   SetFirstLoginAction};
    using DateSetter = void (*)(eng::DateTime);
    const DateSetter dateFields[] = {SetLifeDateTime, SetLifeMovieDateTime, SetLoginBonusGetDate};
    // Must split at the same character ToServerData joins with. The statistics use '.' and ','
    // inside their fields, so they come through whole.
    std::vector<std::string_view> pieces = Split(data, '_');
    for (size_t i = 0; i < pieces.size() && i < 12; ++i) {
        std::string_view piece = pieces[i];
        // An empty field keeps the local value, unlike an unreadable number, which is stored as 0
        // below.
        if (piece.empty()) continue;
        if (i >= 6 && i <= 8) {
            // Fields 6, 7 and 8 map to entries 0, 1 and 2.
            dateFields[i - 6](ConvertDateTime(piece));
            continue;
        }
        int value = 0;
        if (!ParseDecimal(piece, value)) value = 0;
        intFields[i](value);
    }
    // A backup made before the statistics existed leaves the local ones as they are.
    if (pieces.size() > 12 && !pieces[12].empty()) PlayStatistics::RestoreTotals(pieces[12]);
    if (pieces.size() > 13 && !pieces[13].empty()) DailyRecord::Restore(pieces[13]);
    // Tested by count alone: an empty last piece still replaces the local list, while a shorter
    // backup leaves it untouched.
    if (pieces.size() > 14) PlayStatistics::RestoreStages(pieces[14]);
}
