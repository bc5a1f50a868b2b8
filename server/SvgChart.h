#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bwserver {

// Server-drawn bar charts as inline SVG: one bar per category, the series stacked on it, a value axis
// and a legend. No script and no outside files, so a page with charts is one self-contained document.
class SvgChart {
  public:
    struct Series {
        std::string name;
        std::vector<double> values;
    };

    static std::string StackedBars(std::string_view title, const std::vector<std::string>& categories,
                                   const std::vector<Series>& series);
    // Text made safe for HTML and SVG alike.
    static std::string Escape(std::string_view text);
    // A number as the charts and tables show it: whole numbers plainly, others with two decimals.
    static std::string Number(double value);
};

}  // namespace bwserver
