#pragma once

#include <functional>
#include <string>

#include "engine/core/Callback.h"
#include "online/JsonBase.h"

// The reports of play, diamond changes and watched videos to the backend's history services. Each
// call starts its request and returns at once; the game passes no actions and nothing waits on the
// outcome, so a lost report (no network, time-out, server error) only leaves the request's log line.
class HistoryManager {
  public:
    using SuccessAction = std::function<void(const Orrin::Json::JsonBase&)>;

    // The form field names the history services read.
    struct Post {
        static constexpr const char* GenerateId = "generate_id";
        static constexpr const char* StageId = "stage_id";
        static constexpr const char* Result = "result";
        static constexpr const char* RemainTime = "remain_time";
        static constexpr const char* ClearTime = "clear_time";
        static constexpr const char* DeleteBlock = "delete_block";
        static constexpr const char* OldStar = "old_star";
        static constexpr const char* GetStar = "get_star";
        static constexpr const char* AllStar = "all_star";
        static constexpr const char* UseItem = "use_item_{0}";
        static constexpr const char* UseContinue = "use_continue_{0}";
        static constexpr const char* Debug = "debug";
        static constexpr const char* Version = "version";
        static constexpr const char* AppVer = "app_ver";
        static constexpr const char* TypeName = "type_name";
        static constexpr const char* TypeId = "type_id";
        static constexpr const char* AddNum = "add_num";
        static constexpr const char* RestNum = "rest_num";
        static constexpr const char* Spot = "spot";
        static constexpr const char* UserId = "userId";
        static constexpr const char* Error = "error";
        // The version of the puzzle data the stage reports describe.
        static constexpr int PuzzleVerCode = 1;
    };

    // One finished or abandoned stage: result 0 cleared, 1 no move left, 2 time over, 3 quit.
    static void InsertStage(int stage_id, int result, int remain_time, int clear_time, int delete_block,
                            int old_star, int get_star, int all_star, int use_item_1, int use_item_2,
                            int use_item_3, int use_continue_1, int use_continue_2, int use_continue_3,
                            int debug, SuccessAction success = nullptr, eng::Action failure = nullptr);
    // One change of the diamond balance; a balance below zero is reported as 0.
    static void InsertDiamond(const std::string& type_name, int type_id, int add_num, int rest_num, int debug,
                              SuccessAction success = nullptr, eng::Action failure = nullptr);
    // One rewarded video whose reward was granted.
    static void InsertVideo(const std::string& type_name, int type_id, int debug,
                            SuccessAction success = nullptr, eng::Action failure = nullptr);
    // An error seen somewhere in the app; the game itself does not send these.
    static void InsertError(int spot, const std::string& userId, const std::string& error,
                            SuccessAction success = nullptr, eng::Action failure = nullptr);

    // "use_item_1" and so on: a field name with the number put in for {0}.
    static std::string Numbered(const char* pattern, int number);
};
