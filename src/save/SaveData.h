#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DateTime.h"

// The one owner of the player's stored progress and settings. Every value reads and writes its
// preference key directly, with a default for a missing key; there is no copy in memory. A property P
// reads as P() and is written with SetP(value).
class SaveData : public eng::Component {
  public:
    static constexpr int LifeMax = 5;
    static constexpr int LifeRecoveryTime = 1800;
    static constexpr int LifeMovieTime = 21600;
    static constexpr const char* splitter = "_";
    static constexpr const char* MarketURL = "market://details?id=tarnwick.dustpan.lop";
    // The most diamonds, or items of one kind, a player holds: additions stop there (the backend
    // refuses backups above it).
    static constexpr int AmountCap = 99'999'999;
    // The longest backup text (ToServerData) the backend takes, in characters.
    static constexpr size_t BackupDataLimit = 4096;

    // held + added, kept within 0 and AmountCap whatever either holds.
    static int CappedSum(int held, std::int64_t added);

    static std::string PublicId();
    static void SetPublicId(std::string_view value);
    // 0 Japanese, 1 Korean; a fresh install starts in the device's language.
    static int Language();
    static void SetLanguage(int value);
    static std::string StarData();
    static void SetStarData(std::string_view value);
    static int InterstitialStageNumber();
    static void SetInterstitialStageNumber(int value);
    // Whole-number views of the music and effect volumes that the sound settings keep as floats.
    static int BGMSwitch();
    static void SetBGMSwitch(int value);
    static int SESwitch();
    static void SetSESwitch(int value);
    static int RotationAutoReset();
    static void SetRotationAutoReset(int value);
    // 1 (the default): the game offers a rewind when an erase leaves the board unwinnable.
    static int WinGuard();
    static void SetWinGuard(int value);
    static int Diamond();
    static void SetDiamond(int value);
    static int ItemShuffle();
    static void SetItemShuffle(int value);
    static int ItemHint();
    static void SetItemHint(int value);
    static int ItemStop();
    static void SetItemStop(int value);
    static int TimeOutSeconds();
    static void SetTimeOutSeconds(int value);
    static bool Notice();
    static void SetNotice(bool value);
    static int NoticeReturnTime();
    static void SetNoticeReturnTime(int value);
    static int StartVideoGiftUse();
    static void SetStartVideoGiftUse(int value);
    static int StartVideoGiftCount();
    static void SetStartVideoGiftCount(int value);
    static int StartVideoGiftCountMax();
    static void SetStartVideoGiftCountMax(int value);
    static int Life();
    static void SetLife(int value);
    static eng::DateTime LifeDateTime();
    static void SetLifeDateTime(eng::DateTime value);
    static eng::DateTime LifeMovieDateTime();
    static void SetLifeMovieDateTime(eng::DateTime value);
    static std::vector<int> ReleaseStage();
    static void SetReleaseStageList(const std::vector<int>& ids);
    static eng::DateTime LoginBonusGetDate();
    static void SetLoginBonusGetDate(eng::DateTime value);
    static int ContinuousLogin();
    static void SetContinuousLogin(int value);
    static int TotalLogin();
    static void SetTotalLogin(int value);
    static int FirstLoginAction();
    static void SetFirstLoginAction(int value);
    static std::string Name();
    static void SetName(std::string_view value);
    // The board's look, kept on this device only: the face set (0 classic, 1 high contrast), the table's
    // colour (0 green, 1 navy) and whether the faces are drawn larger (1) or not (0).
    static int FaceSet();
    static void SetFaceSet(int value);
    static int TableColor();
    static void SetTableColor(int value);
    static int LargeFaces();
    static void SetLargeFaces(int value);

    // Stars of a stage (ids from 1); a star count never goes down.
    static int GetStar(int stageId);
    static void SetStar(int stageId, int num);
    static int GetAllStar();
    static int GetLastClearStage();
    static bool CheckReleaseStage(int id);
    static void SetReleaseStage(int id);

    // Starts the localization in the stored language.
    static void SetLanguage();

    static void UpdateLife();
    static int GetLife();
    static void AddLife(int add);
    static int GetLifeRecoveryRestTime();
    static int GetLifeMovieRestTime();

    static std::string ToServerData();
    static void Restore(std::string_view data);
    // A decimal tick count as a date-time; the minimum date-time when it does not parse.
    static eng::DateTime ConvertDateTime(std::string_view text);

    // Whole seconds from `from` to now, truncated, within the 32-bit range (negative for the future).
    static int ElapsedSeconds(eng::DateTime from);
    // The refill's and the video's stored times, a time later than now counting (and stored) as now.
    static eng::DateTime LifeDateTimeNotAfterNow();
    static eng::DateTime LifeMovieDateTimeNotAfterNow();

    // How the localization is started in a language: its language list and its start call. Set by the
    // shell when the localization exists.
    struct LocalizationHooks {
        std::function<std::vector<std::string>()> languages;
        std::function<void(const std::string&)> start;
    };
    static void SetLocalizationHooks(LocalizationHooks hooks);
    // Told when the music or effect volume is written through the switches above, so players pick it up.
    static void SetVolumeListener(std::function<void()> listener);

  private:
    static int ReadInt(std::string_view key, int defaultValue);
    static void WriteInt(std::string_view key, int value);
    static eng::DateTime ReadDate(std::string_view key);
    static void WriteDate(std::string_view key, eng::DateTime value);
    static int VolumeSwitch(std::string_view key);
    static void SetVolumeSwitch(std::string_view key, int value);
};
