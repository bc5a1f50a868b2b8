#pragma once

#include <string>
#include <string_view>
#include <vector>

// The player's statistics of the stages: games played and cleared, the clear streaks, the items used by
// kind and, per stage, plays, clears and the best and summed time left of the clears. Every figure lives
// under its own preference key (a missing key reads as zero) and travels in the backup as two
// underscore-free texts.
class PlayStatistics {
  public:
    // The items in the order the game numbers them: shuffle, hint, stop.
    static constexpr int ItemKinds = 3;
    // The highest a count or a sum of seconds goes; additions stop there.
    static constexpr int CountCap = 9'999;
    static constexpr int SecondsCap = 999'999;

    // One stage's figures.
    struct Stage {
        int played = 0;
        int cleared = 0;
        int bestLeft = 0;
        int totalLeft = 0;
        // Whole seconds, rounded down; 0 before the first clear.
        int AverageLeft() const { return cleared > 0 ? totalLeft / cleared : 0; }
    };

    // A stage ended: cleared with secondsLeft on the clock, or lost (time up, no pair left, or left
    // from the pause, which is a game played and not cleared).
    static void RecordClear(int stageId, int secondsLeft);
    static void RecordLoss(int stageId);
    // An item of the kind (0 shuffle, 1 hint, 2 stop) was used, from stock or for diamonds.
    static void RecordItem(int kind);

    static int Played();
    static int Cleared();
    // Cleared out of played in whole percent, rounded down; 0 before the first game.
    static int ClearRatePercent();
    static int Streak();
    static int BestStreak();
    static int ItemsUsed(int kind);
    static Stage ForStage(int stageId);
    // The stages played at least once, in stage order.
    static std::vector<int> PlayedStages();

    // The totals and the per-stage list in the backup's form, and their restore; a text that does not
    // read leaves zeroes where it does not.
    static std::string TotalsText();
    static void RestoreTotals(std::string_view text);
    // The per-stage list, cut after whole entries so it is at most maxChars long (stages past the cut
    // are left out of this text only).
    static std::string StagesText(size_t maxChars);
    static void RestoreStages(std::string_view text);

  private:
    static std::vector<Stage> ReadStages();
    static void WriteStages(const std::vector<Stage>& stages);
    static Stage& StageEntry(std::vector<Stage>& stages, int stageId);
    static void CountGame(bool cleared);
};
