#pragma once

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// The figures a reliability run gathers, one row per scenario and figure with its pass rule, printed as
// one Markdown table at the end. Rows may be reported from several threads.
class SoakTable {
  public:
    void Report(const std::string& scenario, const std::string& figure, const std::string& value,
                bool pass = true) {
        std::lock_guard lock(mutex_);
        rows_.push_back({scenario, figure, value, pass});
    }

    // True when something was reported and every row passed.
    bool AllPassed() const {
        std::lock_guard lock(mutex_);
        return !rows_.empty() &&
               std::all_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.pass; });
    }

    void Print() const {
        std::lock_guard lock(mutex_);
        std::size_t widths[3] = {8, 6, 5};
        for (const auto& row : rows_) {
            widths[0] = std::max(widths[0], row.scenario.size());
            widths[1] = std::max(widths[1], row.figure.size());
            widths[2] = std::max(widths[2], row.value.size());
        }
        auto line = [&](const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d) {
            std::printf("| %-*s | %-*s | %-*s | %-4s |\n", int(widths[0]), a.c_str(), int(widths[1]),
                        b.c_str(), int(widths[2]), c.c_str(), d.c_str());
        };
        line("scenario", "figure", "value", "ok");
        line(std::string(widths[0], '-'), std::string(widths[1], '-'), std::string(widths[2], '-'), "----");
        for (const auto& row : rows_) line(row.scenario, row.figure, row.value, row.pass ? "yes" : "NO");
    }

  private:
    struct Row {
        std::string scenario, figure, value;
        bool pass = true;
    };
    mutable std::mutex mutex_;
    std::vector<Row> rows_;
};
