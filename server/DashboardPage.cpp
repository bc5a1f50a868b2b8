/*
 * Builds the dashboard's HTML by joining strings, with the charts drawn by SvgChart. Figures puts
 * the filter form, the retention cards, the daily sections and the stage section into one body,
 * and Page wraps that body with the style sheet. The functions keep no state and work only from
 * their arguments. Text that comes from data or from the query is escaped where it is inserted,
 * because Page adds the body as it stands.
 */
#include "server/DashboardPage.h"

#include <map>
#include <set>

#include "server/SvgChart.h"

namespace bwserver {
namespace {

// Embedded in the page because the Content-Security-Policy that DashboardService sends allows
// inline styles and no external sheets.
const char* const Style = R"css(
body{font-family:sans-serif;margin:0;background:#f4f5f7;color:#222}
header{background:#234;color:#fff;padding:12px 20px;display:flex;justify-content:space-between;align-items:center}
header h1{font-size:20px;margin:0}
main{padding:16px 20px;max-width:1500px}
form.filter{display:flex;gap:12px;align-items:end;flex-wrap:wrap;margin-bottom:16px}
form.filter label{display:flex;flex-direction:column;font-size:12px}
section{background:#fff;border-radius:6px;padding:12px;margin-bottom:16px;box-shadow:0 1px 2px #0002}
.grid2{display:grid;grid-template-columns:repeat(auto-fit,minmax(560px,1fr));gap:16px}
.cards{display:flex;gap:16px;flex-wrap:wrap;margin-bottom:16px}
.card{background:#fff;border-radius:6px;padding:12px 18px;box-shadow:0 1px 2px #0002;min-width:150px}
.card b{display:block;font-size:26px}
table{border-collapse:collapse;font-size:12px}
td,th{border-bottom:1px solid #ddd;padding:3px 8px;text-align:right}
th{background:#eef}
svg.chart{width:100%;height:auto;max-width:720px}
.chart-title{font-size:14px;font-weight:bold}
.axis{font-size:10px;fill:#555}
.legend{font-size:11px}
.grid{stroke:#ddd}
.refused{color:#b00}
)css";

// Escapes the title but not the body, so callers must hand over finished HTML.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
           SvgChart::Escape(title) + "</title><style>" + Style + "</style></head><body>" + body +
           "</body></html>";
}

// The figure name is the handle by which scripts find the number, so changing a key passed in here
// breaks them.
std::string Cell(const std::string& figure, double value) {
    return "<td data-figure=\"" + SvgChart::Escape(figure) + "\">" + SvgChart::Number(value) + "</td>";
}

// A day-by-day chart of the values, one stacked series per name, with the numbers in a table below.
std::string DailySection(const std::string& title, const std::string& key,
                         const std::vector<DailyValue>& values, const std::vector<std::string>& days) {
    // A set gives each series once and in sorted order, so the stacking order does not depend on
    // the order of the rows.
    std::set<std::string> names;
    for (const DailyValue& value : values) names.insert(value.series);
    // Maps a day to its position on the chart's axis; with days 2026-05-01 and 2026-05-02 the
    // second gets index 1.
    std::map<std::string, std::size_t> dayIndex;
    for (std::size_t i = 0; i < days.size(); ++i) dayIndex[days[i]] = i;
    std::vector<SvgChart::Series> series;
    // Start with a zero for each day, so days without a row still have a bar position and all
    // series have the same length.
    for (const std::string& name : names) series.push_back({name, std::vector<double>(days.size(), 0)});
    for (const DailyValue& value : values) {
        auto day = dayIndex.find(value.day);
        // A row for a day outside the axis is left out of the chart but still appears in the table
        // below.
        if (day == dayIndex.end()) continue;
        for (SvgChart::Series& one : series) {
            // Rows with the same day and series add up in the chart, while the table lists them
            // one by one.
            if (one.name == value.series) one.values[day->second] += value.value;
        }
    }
    std::vector<std::string> labels;
    // Drops the year: 2026-05-01 becomes 05-01. A day shorter than five characters would make
    // substr throw.
    for (const std::string& day : days) labels.push_back(day.substr(5));
    std::string html = "<section id=\"" + key + "\">" + SvgChart::StackedBars(title, labels, series);
    html += "<details><summary>numbers</summary><table><tr><th>day</th><th>series</th><th>value</th></tr>";
    // The table follows the order of the incoming rows. A cell's name joins key, day and series,
    // as in active:2026-05-01:players.
    for (const DailyValue& value : values) {
        html += "<tr><td>" + SvgChart::Escape(value.day) + "</td><td>" + SvgChart::Escape(value.series) +
                "</td>" + Cell(key + ":" + value.day + ":" + value.series, value.value) + "</tr>";
    }
    return html + "</table></details></section>";
}

// Works in whole tenths of a percent and cuts rather than rounds: 2 of 3 gives 2000 / 3 = 666,
// shown as 66.6%. A whole of zero gives a dash, which also avoids dividing by zero.
std::string Percent(std::int64_t part, std::int64_t whole) {
    if (whole == 0) return "–";
    return SvgChart::Number(static_cast<double>(part * 1000 / whole) / 10.0) + "%";
}

// The card helper inserts its arguments unescaped, which works because they are fixed texts and
// formatted numbers. Both rates are measured against the players who joined.
std::string RetentionCards(const RetentionFigures& retention) {
    auto card = [](const std::string& label, const std::string& figure, const std::string& value) {
        return "<div class=\"card\">" + label + "<b data-figure=\"" + figure + "\">" + value + "</b></div>";
    };
    return "<div class=\"cards\">" +
           card("players joined", "retention:joined", std::to_string(retention.joined)) +
           card("back on day 1", "retention:day1", std::to_string(retention.day1)) +
           card("day-1 retention", "retention:day1-rate", Percent(retention.day1, retention.joined)) +
           card("back on day 7", "retention:day7", std::to_string(retention.day7)) +
           card("day-7 retention", "retention:day7-rate", Percent(retention.day7, retention.joined)) +
           "</div>";
}

// Draws the stage figures twice, as charts and as one table. With no stages the table has only its
// heading row.
std::string StageSections(const std::vector<StageFigures>& stages) {
    std::vector<std::string> labels;
    SvgChart::Series started{"started", {}};
    SvgChart::Series clears{"cleared", {}}, fails{"failed", {}}, quits{"quit", {}},
        last{"last stage played", {}};
    SvgChart::Series timeLeft{"time left on clear (s)", {}}, stars{"stars after clear", {}};
    SvgChart::Series shuffle{"shuffle", {}}, hint{"hint", {}}, stop{"stop", {}};
    // Each pass adds one value to each series and one label, so position i means the same stage in
    // all of them. A new series must be filled here too, or its bars would not line up with the
    // labels.
    for (const StageFigures& stage : stages) {
        labels.push_back(std::to_string(stage.stage));
        started.values.push_back(static_cast<double>(stage.starts));
        clears.values.push_back(static_cast<double>(stage.clears));
        fails.values.push_back(static_cast<double>(stage.fails));
        quits.values.push_back(static_cast<double>(stage.quits));
        last.values.push_back(static_cast<double>(stage.lastStageOf));
        timeLeft.values.push_back(stage.averageTimeLeft);
        stars.values.push_back(stage.averageStars);
        // The positions in items are fixed: 0 is shuffle, 1 is hint and 2 is stop. The table below
        // relies on the same order.
        shuffle.values.push_back(static_cast<double>(stage.items[0]));
        hint.values.push_back(static_cast<double>(stage.items[1]));
        stop.values.push_back(static_cast<double>(stage.items[2]));
    }
    std::string html = "<section id=\"funnel\"><div class=\"grid2\">";
    // Only outcomes share a bar here, so its height is cleared plus failed plus quit. Starts get a
    // chart of their own instead of being stacked on top.
    html += SvgChart::StackedBars("Stage funnel: plays by outcome", labels, {clears, fails, quits});
    html += SvgChart::StackedBars("Stage starts", labels, {started});
    html += SvgChart::StackedBars("Where players stop: their latest stage", labels, {last});
    html += SvgChart::StackedBars("Average time left on clear (s)", labels, {timeLeft});
    html += SvgChart::StackedBars("Average stars after a clear", labels, {stars});
    html += SvgChart::StackedBars("Items used per stage", labels, {shuffle, hint, stop});
    html +=
        "</div><table><tr><th>stage</th><th>players</th><th>started</th><th>plays</th><th>cleared</"
        "th><th>failed</th>"
        "<th>quit</th><th>latest stage of</th><th>time left</th><th>stars</th><th>shuffle</th><th>hint</th>"
        "<th>stop</th></tr>";
    for (const StageFigures& stage : stages) {
        // Prefix of the row's figure names; for stage 12 the clears cell is called
        // stage:12:clears.
        const std::string key = "stage:" + std::to_string(stage.stage) + ":";
        html += "<tr><td>" + std::to_string(stage.stage) + "</td>" +
                Cell(key + "players", static_cast<double>(stage.players)) +
                Cell(key + "starts", static_cast<double>(stage.starts)) +
                Cell(key + "plays", static_cast<double>(stage.plays)) +
                Cell(key + "clears", static_cast<double>(stage.clears)) +
                Cell(key + "fails", static_cast<double>(stage.fails)) +
                Cell(key + "quits", static_cast<double>(stage.quits)) +
                Cell(key + "last", static_cast<double>(stage.lastStageOf)) +
                Cell(key + "time-left", stage.averageTimeLeft) + Cell(key + "stars", stage.averageStars) +
                Cell(key + "shuffle", static_cast<double>(stage.items[0])) +
                Cell(key + "hint", static_cast<double>(stage.items[1])) +
                Cell(key + "stop", static_cast<double>(stage.items[2])) + "</tr>";
    }
    return html + "</table></section>";
}

// Sends the filter as a GET, so a filtered view has its own address that can be reloaded or
// bookmarked. The field names from, to and version must match the parameters
// DashboardService::Show reads.
std::string FilterForm(const DashboardPage::Query& query, const std::vector<std::string>& versions) {
    std::string options = "<option value=\"\">all</option>";
    for (const std::string& version : versions) {
        // If the current version is not in the list, no option is marked and the browser falls
        // back to the first one, all.
        options += "<option value=\"" + SvgChart::Escape(version) + "\"" +
                   (version == query.appVersion ? " selected" : "") + ">" + SvgChart::Escape(version) +
                   "</option>";
    }
    return "<form class=\"filter\" method=\"get\" action=\"/admin\">"
           "<label>from<input type=\"date\" name=\"from\" value=\"" +
           SvgChart::Escape(query.fromDay) + "\"></label><label>to<input type=\"date\" name=\"to\" value=\"" +
           SvgChart::Escape(query.toDay) + "\"></label><label>app version<select name=\"version\">" +
           options + "</select></label><button type=\"submit\">show</button></form>";
}

}  // namespace

// An empty message leaves the paragraph out, as on a first visit. The form's password field is the
// one DashboardService::SignIn reads.
std::string DashboardPage::SignIn(const std::string& message) {
    std::string body = "<header><h1>Boardwright operator dashboard</h1></header><main><section>";
    if (!message.empty()) body += "<p class=\"refused\" id=\"message\">" + SvgChart::Escape(message) + "</p>";
    body +=
        "<form method=\"post\" action=\"/admin/login\" id=\"login\"><label>operator password "
        "<input type=\"password\" name=\"password\" autocomplete=\"current-password\" autofocus></label> "
        "<button type=\"submit\">sign in</button></form></section></main>";
    return Page("Sign in - Boardwright", body);
}

// The days argument is the axis shared by the daily charts, so it should cover the same range as
// the figures. The main element opened here is closed in the return statement.
std::string DashboardPage::Figures(const DashboardFigures& figures, const Query& query,
                                   const std::vector<std::string>& days) {
    std::string body =
        "<header><h1>Boardwright operator dashboard</h1><form method=\"post\" action=\"/admin/logout\">"
        "<button type=\"submit\">sign out</button></form></header><main id=\"dashboard\">";
    body += FilterForm(query, figures.appVersions);
    body += RetentionCards(figures.retention);
    body += "<div class=\"grid2\">";
    // The second argument serves as both the section's id and the prefix of its figure names, so
    // it must be unique on the page.
    body += DailySection("Daily active players", "active", figures.activePlayers, days);
    body += DailySection("New players", "new", figures.newPlayers, days);
    body += DailySection("Diamonds earned by source", "earned", figures.diamondsEarned, days);
    body += DailySection("Diamonds spent by sink", "spent", figures.diamondsSpent, days);
    body += DailySection("Rewarded videos watched", "videos", figures.videoRewards, days);
    body += DailySection("Ad views", "ads", figures.adViews, days);
    body += DailySection("Screen views", "screens", figures.screenViews, days);
    body += DailySection("Login bonus gifts", "bonus", figures.loginBonuses, days);
    body += "</div>";
    body += StageSections(figures.stages);
    return Page("Boardwright operator dashboard", body + "</main>");
}

}  // namespace bwserver
