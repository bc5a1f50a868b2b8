#pragma once

#include <optional>
#include <string>

#include "engine/data/DateTime.h"

namespace Orrin {

// One present as the server lists it: its id, what it holds and how many, its text and its dates.
struct PresentDto {
    int id = 0;
    int itemId = 0;
    int count = 0;
    std::string title;
    std::string description;
    std::string start;
    std::string end;

    // `start` and `end` read as date-times on first use (MinValue when they do not parse).
    eng::DateTime Start() const { return Parsed(start, start_); }
    eng::DateTime End() const { return Parsed(end, end_); }

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("id", self.id);
        visit("itemId", self.itemId);
        visit("count", self.count);
        visit("title", self.title);
        visit("description", self.description);
        visit("start", self.start);
        visit("end", self.end);
    }

  private:
    static eng::DateTime Parsed(const std::string& text, std::optional<eng::DateTime>& cache) {
        if (!cache) cache = eng::DateTime::Parse(text);
        return *cache;
    }
    mutable std::optional<eng::DateTime> start_;
    mutable std::optional<eng::DateTime> end_;
};

}  // namespace Orrin
