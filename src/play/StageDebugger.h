#pragma once

#include <string>

// The batch test's record: how many attempts the face search needed on each of eleven deals of a
// stage, written to a relevance file one stage at a time.
class StageDebugger {
  public:
    static constexpr int dealsPerStage = 11;

    // Counts one finished deal of the stage. Returns true while the stage wants another deal; after
    // the last deal the stage's block is appended to the file at path and the record starts over.
    bool RecordDeal(int stageNumber, int thinkCount, const std::string& path);

    const std::string& relevanceString() const { return text; }
    int relevanceCount() const { return count; }

  private:
    std::string text;
    int count = 0;
};
