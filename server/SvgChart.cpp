/*
 * Builds a stacked bar chart as one SVG string. StackedBars first finds the tallest stack, derives
 * a round axis from it with GridStep, and then appends grid, bars, labels and legend in that
 * order, so later parts are painted over earlier ones. Caller text goes through Escape before it
 * enters the markup, and the numbers shown go through Number.
 */
#include "server/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bwserver {
namespace {

// In units of the viewBox. The size is repeated as plain text in the svg tag, and the "no data"
// label sits at half of it, so a change here must be made there too.
constexpr double Width = 720, Height = 260, Left = 56, Right = 12, Top = 28, Bottom = 48;
constexpr const char* Palette[] = {"#3b7dd8", "#e8833a", "#4caf50", "#d64550", "#8e6cc9",
                                   "#b0884f", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A round step for about four grid lines up to the top value.
double GridStep(double top) {
    // Keeps zero away from the logarithm below and gives an empty chart a usable axis.
    if (top <= 0) return 1;
    double raw = top / 4;
    // For a top of 70, raw is 17.5 and magnitude 10; factor 1 gives 10, which is too small, and
    // factor 2 gives the step 20.
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * magnitude) return factor * magnitude;
    }
    // Reached only if rounding in the logarithm leaves raw slightly above the largest factor.
    return 10 * magnitude;
}

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again. Bytes of
// multi-byte UTF-8 characters pass through unchanged.
std::string SvgChart::Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string SvgChart::Number(double value) {
    // The tolerance lets a sum that rounding has left a hair off a whole number still print as
    // whole; 2.5 prints as "2.50".
    if (std::fabs(value - std::round(value)) < 1e-9)
        return std::to_string(static_cast<long long>(std::round(value)));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string SvgChart::StackedBars(std::string_view title, const std::vector<std::string>& categories,
                                  const std::vector<Series>& series) {
    double top = 0;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        double sum = 0;
        // A series may be shorter than the category list; missing and negative values count as
        // zero, here and when the bars are drawn.
        for (const Series& one : series) sum += i < one.values.size() ? std::max(0.0, one.values[i]) : 0;
        top = std::max(top, sum);
    }
    const double step = GridStep(top);
    // Rounds up to a full step: 70 with step 20 gives 80. It is at least one step, so y() does not
    // divide by zero when all values are zero.
    const double axisTop = std::max(step, std::ceil(top / step) * step);
    const double plotWidth = Width - Left - Right, plotHeight = Height - Top - Bottom;
    const double slot = categories.empty() ? plotWidth : plotWidth / static_cast<double>(categories.size());
    // SVG's y axis points down: zero lands at 212, the bottom of the plot, and axisTop at 28.
    auto y = [&](double value) { return Top + plotHeight - value / axisTop * plotHeight; };

    std::string svg =
        "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 720 260\" role=\"img\" "
        "aria-label=\"" +
        Escape(title) + "\">";
    svg += "<text x=\"" + Fixed(Left) + "\" y=\"18\" class=\"chart-title\">" + Escape(title) + "</text>";
    // The half step of slack keeps the top line when adding up fractional steps overshoots
    // slightly.
    for (double value = 0; value <= axisTop + step / 2; value += step) {
        svg += "<line x1=\"" + Fixed(Left) + "\" x2=\"" + Fixed(Width - Right) + "\" y1=\"" +
               Fixed(y(value)) + "\" y2=\"" + Fixed(y(value)) + "\" class=\"grid\"/>";
        svg += "<text x=\"" + Fixed(Left - 6) + "\" y=\"" + Fixed(y(value) + 4) +
               "\" class=\"axis\" text-anchor=\"end\">" + Number(value) + "</text>";
    }
    // Rounds up a division by 12, so at most 12 labels are drawn: 30 categories give 3, hence
    // every third one and 10 labels.
    const std::size_t labelEvery = std::max<std::size_t>(1, (categories.size() + 11) / 12);
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const double x = Left + slot * static_cast<double>(i);
        double base = 0;
        for (std::size_t s = 0; s < series.size(); ++s) {
            double value = i < series[s].values.size() ? std::max(0.0, series[s].values[i]) : 0;
            if (value <= 0) continue;
            svg += "<rect x=\"" + Fixed(x + slot * 0.12) + "\" y=\"" + Fixed(y(base + value)) +
                   "\" width=\"" + Fixed(slot * 0.76) + "\" height=\"" + Fixed(y(base) - y(base + value)) +
                   "\" fill=\"" + Palette[s % std::size(Palette)] + "\"><title>" + Escape(categories[i]) +
                   " " + Escape(series[s].name) + ": " + Number(value) + "</title></rect>";
            // The next series starts where this one ends.
            base += value;
        }
        if (i % labelEvery == 0) {
            svg += "<text x=\"" + Fixed(x + slot / 2) + "\" y=\"" + Fixed(Height - Bottom + 16) +
                   "\" class=\"axis\" text-anchor=\"middle\">" + Escape(categories[i]) + "</text>";
        }
    }
    double legendX = Left;
    for (std::size_t s = 0; s < series.size(); ++s) {
        svg += "<rect x=\"" + Fixed(legendX) + "\" y=\"" + Fixed(Height - 18) +
               "\" width=\"10\" height=\"10\" fill=\"" + Palette[s % std::size(Palette)] + "\"/>";
        svg += "<text x=\"" + Fixed(legendX + 14) + "\" y=\"" + Fixed(Height - 9) + "\" class=\"legend\">" +
               Escape(series[s].name) + "</text>";
        // The text width is only estimated, at 8 units per byte and at most 24 bytes: a name of 5
        // bytes moves the next entry by 64.
        legendX += 24 + 8 * static_cast<double>(std::min<std::size_t>(series[s].name.size(), 24));
    }
    if (categories.empty()) {
        svg += "<text x=\"360\" y=\"130\" class=\"axis\" text-anchor=\"middle\">no data</text>";
    }
    svg += "</svg>";
    return svg;
}

}  // namespace bwserver
