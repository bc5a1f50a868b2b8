#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;

// The player's statistics, opened from the title: games played, the clear rate, stars, the clear
// streaks, the items used by kind and the daily challenge's clears, then the stages played a page at a
// time with their stars and the best and average time left of their clears.
class StatisticsWindow : public eng::Component {
  public:
    static constexpr int RowsPerPage = 5;

    DialogOpenClose* window = nullptr;
    eng::Text* playedText = nullptr;
    eng::Text* clearRateText = nullptr;
    eng::Text* starsText = nullptr;
    eng::Text* streakText = nullptr;
    eng::Text* bestStreakText = nullptr;
    eng::Text* itemsText = nullptr;
    eng::Text* dailyText = nullptr;
    eng::Text* pageText = nullptr;
    eng::Text* emptyText = nullptr;
    struct Row {
        eng::Object* root = nullptr;
        eng::Text* name = nullptr;
        eng::Text* stars = nullptr;
        eng::Text* best = nullptr;
        eng::Text* average = nullptr;
    };
    std::vector<Row> rows;
    int page = 0;

    // The window under the dialog canvas, hidden until Open.
    static StatisticsWindow* Create(eng::Object* canvas);

    // Reads the figures afresh from the save and shows the first page of stages.
    void Open();
    void NextPage();
    void PreviousPage();
    void Refresh();

  private:
    int PageCount() const;
    void ShowPage();
};
